/*
 * Sorts components by comparing keys worked out beforehand: for each one, the sibling positions
 * from its root down to its object, with all keys packed into one shared list. A list already in
 * order is left untouched; otherwise indices are sorted, and the references are moved into place
 * once at the end.
 */
#include "engine/core/HierarchyOrder.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Holds indices rather than iterators, because the shared list may reallocate while later
// components add to it.
struct Place {
    size_t begin = 0, end = 0;  // its positions from the root down, in the shared list
    size_t component = 0;       // among its object's components
};

size_t ComponentPosition(const Component& component) {
    const auto& all = component.gameObject().components();
    return static_cast<size_t>(std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == &component; }) -
                               all.begin());
}

}  // namespace

void HierarchyOrder::Sort(std::vector<Ref<Component>>& components) {
    const World& world = World::Current();
    std::vector<size_t> positions;
    std::vector<Place> places;
    places.reserve(components.size());
    for (const Ref<Component>& ref : components) {
        Place place{positions.size(), 0, ComponentPosition(*ref)};
        const GameObject* o = &ref->gameObject();
        for (; o->parent(); o = o->parent()) positions.push_back(static_cast<size_t>(o->GetSiblingIndex()));
        positions.push_back(world.RootPosition(*o));
        place.end = positions.size();
        // The climb collected the path from the object upwards: sibling 2 under sibling 1 under
        // root 0 gives 2, 1, 0, turned here into 0, 1, 2.
        std::reverse(positions.begin() + static_cast<std::ptrdiff_t>(place.begin), positions.end());
        places.push_back(place);
    }
    auto before = [&](const Place& a, const Place& b) {
        const auto aBegin = positions.begin() + static_cast<std::ptrdiff_t>(a.begin);
        const auto aEnd = positions.begin() + static_cast<std::ptrdiff_t>(a.end);
        const auto bBegin = positions.begin() + static_cast<std::ptrdiff_t>(b.begin);
        const auto bEnd = positions.begin() + static_cast<std::ptrdiff_t>(b.end);
        // {0, 1, 2} and {0, 3} first differ at 1 and 3, so the former goes first; {0, 1} runs out
        // against {0, 1, 2}, so it is the ancestor.
        const auto [atA, atB] = std::mismatch(aBegin, aEnd, bBegin, bEnd);
        if (atA != aEnd && atB != bEnd) return *atA < *atB;  // two subtrees: their siblings decide
        if (atA == aEnd && atB == bEnd) return a.component < b.component;  // one object
        return atA == aEnd;  // an ancestor comes before its descendants
    };
    if (std::is_sorted(places.begin(), places.end(), before)) return;
    std::vector<size_t> order(components.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(places[a], places[b]); });
    std::vector<Ref<Component>> sorted;
    sorted.reserve(components.size());
    for (size_t i : order) sorted.push_back(std::move(components[i]));
    components = std::move(sorted);
}

}  // namespace engine
