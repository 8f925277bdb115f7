#pragma once
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

class MeshCollider;

// Where a ray met a mesh collider: the collider, the world point, the distance along the ray
// and the interpolated texture coordinate of the mesh at that point.
struct RaycastHit {
    Ref<MeshCollider> collider;
    Vec3 point;
    float distance = 0;
    Vec2 textureCoord;
};

}  // namespace engine
