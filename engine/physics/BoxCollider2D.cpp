#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

// Worked out again only when the object, a parent, the size or the offset changed: the physics
// asks for every collider's box before each step, and most of them stand still.
WorldBox BoxCollider2D::worldBox() const {
    const Transform& t = transform();
    const Transform::WorldKey key = t.worldKey();
    if (key == boxKey_ && size == boxSize_ && offset == boxOffset_) return box_;
    const Vec3 scale = t.lossyScale();
    box_ = {t.TransformPoint(offset).xy(), {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2},
            t.rotation()};
    boxKey_ = key;
    boxSize_ = size;
    boxOffset_ = offset;
    return box_;
}

}  // namespace engine
