/*
 * Keeps the global pause and a playback clock that stands still during it, in one state shared by
 * the whole process. SetPause records when a pause began, then adds its duration to the total on
 * resuming.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"
#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
struct ListenerState {
    bool paused = false;
    float pausedSince = 0;
    float pausedTotal = 0;
};
ListenerState& State() {
    static ListenerState state;
    return state;
}
}  // namespace

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    ListenerState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    if (paused)
        s.pausedSince = Time::unscaledTime();
    else
        s.pausedTotal += Time::unscaledTime() - s.pausedSince;
    AudioBackend::Current().SetPaused(paused);
}

// Paused at second 10 and resumed at 14, the clock stays at 10 meanwhile and reads 16 at real
// second 20.
float AudioListener::playbackTime() {
    const ListenerState& s = State();
    const float held = s.paused ? s.pausedSince : Time::unscaledTime();
    return held - s.pausedTotal;
}

void AudioListener::Reset() {
    if (State().paused) AudioBackend::Current().SetPaused(false);
    State() = ListenerState{};
}

namespace {
const ProcessReset reset(&AudioListener::Reset);
}  // namespace

}  // namespace engine
