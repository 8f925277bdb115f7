#pragma once
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"
#include "engine/core/GameObject.h"

namespace engine {

// What a UI event carries: where the pointer is and was pressed (screen pixels) and the objects
// the press went to. One instance lives from a press to its release.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous frame's event.
    Vec2 delta;
    bool dragging = false;
    // The object whose graphic was topmost under the pointer at the press.
    Ref<GameObject> pointerPressRaycast;
    // The objects that took the press and the drag (the first up the parent chain that handled them).
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;

    // Set by the event system before each call; a component's default hook clears it, so the
    // event system knows whether the object handles the event.
    bool handled = true;
};

}  // namespace engine
