#pragma once
#include "engine/base/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame, in screen pixels.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
