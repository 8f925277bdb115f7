/*
 * Finds the nearest hit over the active mesh colliders by passing each hit's distance on as the
 * limit for the next.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {
// The range is tested first, since shifting by a negative count or by 32 or more is undefined.
bool InMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    bool found = false;
    float nearest = maxDistance;
    for (const MeshCollider* collider : MeshCollider::Active()) {
        if (!InMask(collider->gameObject().layer(), layerMask)) continue;
        RaycastHit candidate;
        if (!collider->Raycast(ray, candidate, nearest)) continue;
        hit = candidate;
        nearest = candidate.distance;
        found = true;
    }
    return found;
}

}  // namespace engine
