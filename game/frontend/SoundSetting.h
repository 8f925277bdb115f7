#pragma once
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class GameObject;
}

// The player's sound switch, kept between runs under the preference "SoundOn" (1 on, 0 off; on
// when absent). Muting pauses the engine's global audio listener.
class SoundSetting {
public:
    static constexpr const char* kKey = "SoundOn";

    static bool IsOn();
    // Puts the listener in the stored state (at start-up).
    static void Apply();
    // Switches, pauses or resumes the listener, and stores the choice.
    static void Set(bool on);
    // A sound button's look: element 0 its image (opaque when on, clear when off), element 1 the
    // off mark (shown when off).
    static void ShowOn(const std::vector<engine::Ref<engine::GameObject>>& soundIcon, bool on);
};
