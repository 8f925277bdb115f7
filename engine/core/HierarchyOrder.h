#pragma once
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Component;

// Sorts components into hierarchy order (`Component::ComesBefore`), keeping the order of equals.
// Each component's place is worked out once, as the positions from its root down to its object and
// its position among that object's components, so a comparison reads two short lists where
// `ComesBefore` climbs the tree from both components.
class HierarchyOrder {
public:
    // Every component must be there (no empty references).
    static void Sort(std::vector<Ref<Component>>& components);
};

}  // namespace engine
