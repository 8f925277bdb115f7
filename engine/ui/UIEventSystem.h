#pragma once
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEventData.h"

namespace engine {

// Turns the primary pointer into events, at the start of each frame:
//
// UI events. A press goes to the object of the topmost graphic under the pointer that catches
// hits (drawing order: the tree in pre-order, later siblings and children on top). Pointer down,
// click and drag begin go to every enabled component of that object; when none of them handles
// the event it goes on up the parent chain. The drag begins once the pointer has moved
// `dragThreshold` pixels from the press; the object that took it gets a drag each frame the
// pointer moves and the drag end at the release. A release without a drag, over the graphic
// that was pressed, is a click. Disabled components and inactive objects get nothing.
//
// Pointer-on-collider events. A press on a 2D collider (the topmost under the pointer) goes to
// the collider's object (OnMouseDown), then each frame the pointer stays held (OnMouseDrag), and
// at the release (OnMouseUp). The same press reaches the UI graphic and the collider under it.
// As colliders meet only colliders on their own layer, the pointer reaches only colliders on the
// layer of the topmost graphic or collider under it: a pop-up's dimming on a layer of its own keeps
// the press, and so its drag and release, from every collider it covers.
//
// Presses on the bars beside the 9:16 frame reach nothing. Without a main camera nothing is hit.
//
// The system can be switched off: then no object gets any of these events (the input state itself
// still advances), as when something outside the game, such as a full-screen ad, takes the screen.
// A press under way when it goes off is dropped without its release events.
class UIEventSystem : public EngineSystem {
public:
    static constexpr float dragThreshold = 10;

    // A new system starts from a pointer that is up.

    void InputPhase() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SceneChanged() override { Forget(); }

    // The object of the topmost graphic that catches hits at a screen point, or nullptr.
    static GameObject* RaycastGraphic(Vec2 screen);
    // The object of the topmost 2D collider the pointer reaches at a screen point, or nullptr.
    static GameObject* RaycastCollider(Vec2 screen);

private:
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    void TryBeginDrag();
    void Forget();

    bool enabled_ = true;
    bool pressed_ = false;
    bool dragTried_ = false;
    PointerEventData data_;
    Ref<GameObject> pressedCollider_;
};

}  // namespace engine
