#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
// Sibling indices from the scene root down: objects later in this order are drawn on top.
std::vector<int> DrawOrder(const GameObject& object) {
    std::vector<int> order;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) order.push_back(o->GetSiblingIndex());
    const std::vector<GameObject*> roots = World::Current().RootObjects();
    order.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(order.begin(), order.end());
    return order;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    const std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> found = PhysicsSystem::Current().CollidersAt(point);
    std::vector<std::pair<std::vector<int>, Collider2D*>> ordered;
    for (Collider2D* c : found) ordered.emplace_back(DrawOrder(c->gameObject()), c);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < ordered.size(); ++i) found[i] = ordered[i].second;
    return found;
}

}  // namespace engine
