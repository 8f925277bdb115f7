/*
 * Gives a graphic its rectangle, added at its natural size on first use, and hit-tests world
 * points against it.
 */
#include "engine/Graphic.h"

#include "engine/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (auto* existing = GetComponent<RectTransform>()) return *existing;
    auto& added = gameObject().AddComponent<RectTransform>();
    added.sizeDelta = NaturalSize();
    return added;
}

bool Graphic::CatchesHitAt(Vec2 world) {
    // The flags are tested first, so a graphic that cannot be hit gains no RectTransform here.
    return raycastTarget && isActiveAndEnabled() && rectTransform().ContainsWorldPoint(world);
}

}  // namespace engine
