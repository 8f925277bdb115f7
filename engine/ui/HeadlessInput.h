#pragma once
#include <vector>

#include "engine/ui/InputBackend.h"

namespace engine {

// Input fed by code: each call queues one event, which the engine takes at the start of the next
// frame. A press and a release queued for the same frame are spread over two frames, so every
// press is seen held for at least one frame.
class HeadlessInput : public InputBackend {
public:
    void PointerDown(Vec2 screen) { Queue(InputEvent::Kind::PointerDown, screen); }
    void PointerMove(Vec2 screen) { Queue(InputEvent::Kind::PointerMove, screen); }
    void PointerUp(Vec2 screen) { Queue(InputEvent::Kind::PointerUp, screen); }

    void TouchBegin(int fingerId, Vec2 screen) { QueueTouch(fingerId, TouchPhase::Began, screen); }
    void TouchMove(int fingerId, Vec2 screen) { QueueTouch(fingerId, TouchPhase::Moved, screen); }
    void TouchStationary(int fingerId, Vec2 screen) { QueueTouch(fingerId, TouchPhase::Stationary, screen); }
    void TouchEnd(int fingerId, Vec2 screen) { QueueTouch(fingerId, TouchPhase::Ended, screen); }
    void TouchCancel(int fingerId, Vec2 screen) { QueueTouch(fingerId, TouchPhase::Canceled, screen); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    void Queue(InputEvent::Kind kind, Vec2 screen) { queued_.push_back({kind, screen, 0, TouchPhase::Began}); }
    void QueueTouch(int fingerId, TouchPhase phase, Vec2 screen) {
        queued_.push_back({InputEvent::Kind::Touch, screen, fingerId, phase});
    }

    std::vector<InputEvent> queued_;
};

}  // namespace engine
