/*
 * Works out the rectangle from size and pivot in local space, and uses the transform to go to and
 * from world space.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::rect() const {
    // Size 100 x 100 with pivot (0.5, 0.5) starts at (-50, -50), so the pivot lies at local (0,
    // 0).
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.x, r.y + r.height}),
            t.TransformPoint({r.x + r.width, r.y + r.height}), t.TransformPoint({r.x + r.width, r.y})};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Vec3 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // squashed flat: covers nothing
    const Vec3 local = transform().InverseTransformPoint(Vec3(world.x, world.y, transform().position().z));
    return rect().Contains(local.xy());
}

}  // namespace engine
