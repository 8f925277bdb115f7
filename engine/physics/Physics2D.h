#pragma once
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Collider2D;

// Point queries against the colliders in the simulation (enabled, active, on a simulated body or
// none), triggers included, each as it stands now.
class Physics2D {
public:
    // The topmost collider containing the world point, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point);
    // Every collider containing the world point, topmost first: an object drawn later (a later
    // sibling, or a child over its parent) is on top.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
};

}  // namespace engine
