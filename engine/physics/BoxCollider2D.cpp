#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

WorldBox BoxCollider2D::worldBox() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    return {t.TransformPoint(offset).xy(), {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2},
            t.rotation()};
}

}  // namespace engine
