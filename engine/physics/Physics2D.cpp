#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    const std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> found = PhysicsSystem::Current().CollidersAt(point);
    // Topmost first: objects later in hierarchy order are drawn over earlier ones.
    std::stable_sort(found.begin(), found.end(),
                     [](const Collider2D* a, const Collider2D* b) { return b->gameObject().ComesBefore(a->gameObject()); });
    return found;
}

}  // namespace engine
