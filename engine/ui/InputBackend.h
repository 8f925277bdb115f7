#pragma once
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/ui/Touch.h"

namespace engine {

// One change of the pointer (mouse button 0) or of a finger, in screen pixels (origin bottom-left).
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Touch };
    Kind kind = Kind::PointerMove;
    Vec2 position;
    // For touches: the finger (0 to 19) and what it did.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
};

// Where input comes from: the desktop window, or code (tests, the scenario runner). The engine
// polls it once at the start of each frame.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
