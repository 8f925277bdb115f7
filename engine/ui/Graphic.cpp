/*
 * Ties a graphic to its object's rectangle, which is created on first need, so Awake or a hit test
 * may add it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (auto* existing = GetComponent<RectTransform>()) return *existing;
    auto& added = gameObject().AddComponent<RectTransform>();
    added.sizeDelta = NaturalSize();
    return added;
}

bool Graphic::CatchesHitAt(Vec2 world) {
    return raycastTarget && isActiveAndEnabled() && rectTransform().ContainsWorldPoint(world);
}

}  // namespace engine
