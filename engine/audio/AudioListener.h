#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. Its static pause silences the whole game (the sound toggle, the
// connectivity popup): while paused, playing sounds hold where they are and resume after.
// Playback runs on real time minus the time spent paused, so sounds ignore the time scale.
class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    // Seconds of playback so far: real time that passed while not paused.
    static float playbackTime();
    // Unpaused, from zero: each new engine starts here.
    static void Reset();
};

}  // namespace engine
