#pragma once
#include <string>

#include "engine/core/Component.h"

namespace platform {

// The system toast as the desktop shows it: a line of text in a rounded box near the bottom of the
// screen, over everything, for a while of real time (it stays while the game is paused). A new
// toast replaces the one on screen, and the toast lives through scene loads.
class ToastOverlay : public engine::Component {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    static constexpr const char* kObjectName = "Toast";

    // Shows the message; nothing on screen when no engine is running.
    static void Show(const std::string& message, float seconds);

    void Update() override;

private:
    float hideAt_ = 0;
};

}  // namespace platform
