#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Vec3.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/InputBackend.h"
#include "engine/ui/Touch.h"

namespace engine {

// The pointer and the touches as the current frame sees them. The primary pointer is mouse button
// 0, or the first finger on the screen: a touch that begins while the pointer is up presses it,
// moves it and releases it. Positions are screen pixels, origin bottom-left.
//
// The UI event system reads the backend at the start of each frame (`BeginFrame`). A press and a
// release of the same pointer or finger never land in the same frame: the later one waits a frame.
class Input {
public:
    static constexpr int maxTouches = 20;  // finger ids 0 to 19

    // Only button 0 exists; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();

    // Touches in the order their fingers came down; a finger that ended or was cancelled is
    // reported in that phase for one frame. With multi-touch off only the first finger counts.
    static int touchCount();
    // An index outside 0 .. touchCount() - 1 logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Takes the backend's events for a new frame.
    static void BeginFrame();
    // Forgets every pressed button and finger and drops the events not yet taken.
    static void Reset();
    static void SetBackend(std::unique_ptr<InputBackend> backend);
    // Installs a fresh headless backend and returns it for feeding.
    static HeadlessInput& UseHeadless();

private:
    struct Pointer {
        bool held = false, down = false, up = false;
        Vec2 position;
    };
    struct State {
        std::unique_ptr<InputBackend> backend;
        std::deque<InputEvent> pending;
        Pointer pointer;
        std::vector<Touch> touches;
        std::optional<int> primaryFinger;
        bool multiTouch = true;
    };
    static State& state();

    // False when the event has to wait for the next frame.
    static bool Apply(const InputEvent& event);
    static bool PressPointer(Vec2 position);
    static bool ReleasePointer(Vec2 position);
    static bool ApplyTouch(const InputEvent& event);
    static bool BeginTouch(const InputEvent& event);
    static void MoveTouch(Touch& touch, const InputEvent& event);
    static bool EndTouch(Touch& touch, const InputEvent& event);
    static Touch* FindTouch(int fingerId);
};

}  // namespace engine
