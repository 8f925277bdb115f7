/*
 * Starts voices on the current backend and remembers when each should end on the listener's
 * playback clock, which decides whether the source is playing without asking the backend. Play
 * keeps at most one main voice by stopping the old one first, while one-shots pile up beside it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
AudioBackend::VoiceId NextVoiceId() {
    static AudioBackend::VoiceId next = 0;
    return ++next;
}
}  // namespace

AudioSource::~AudioSource() {
    for (const Voice& v : voices_)
        AudioBackend::Current().StopVoice(v.id);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) return;
    StopMainVoice();
    StartVoice(clip, loop, volume, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    StartVoice(oneShot, false, volume * volumeScale, true);
}

void AudioSource::Stop() {
    // The list may still hold voices that ran to their end; the backend accepts a stop for those
    // too.
    for (const Voice& v : voices_)
        AudioBackend::Current().StopVoice(v.id);
    voices_.clear();
}

bool AudioSource::isPlaying() const {
    const float now = AudioListener::playbackTime();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return !v.oneShot && v.endsAt > now; });
}

bool AudioSource::CanPlay(const AudioClip& what, const char* call) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string(call) + " on a disabled or inactive audio source at " + gameObject().Path());
        return false;
    }
    if (!what) {
        Log::Warning(std::string(call) + " without a clip on the audio source at " + gameObject().Path());
        return false;
    }
    return true;
}

void AudioSource::StartVoice(const AudioClip& what, bool looping, float voiceVolume, bool oneShot) {
    ForgetFinishedVoices();
    // The end is in playback time, so a pause postpones it: a 0.5 second clip started at 16 ends
    // at 16.5 on that clock, however long the pause lasts.
    const float endsAt =
        looping ? std::numeric_limits<float>::infinity() : AudioListener::playbackTime() + what.length();
    const Voice voice{NextVoiceId(), endsAt, oneShot};
    voices_.push_back(voice);
    AudioBackend::Current().StartVoice(voice.id, what, looping, voiceVolume);
    EventRecorder::Record(EventRecorder::Sound{what.name(), gameObject().Path(), oneShot, looping,
                                               AudioListener::pause(), Time::frameCount()});
}

void AudioSource::StopMainVoice() {
    auto main = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
    if (main == voices_.end()) return;
    AudioBackend::Current().StopVoice(main->id);
    voices_.erase(main);
}

// Runs only when a new voice starts, so finished voices can linger until then; isPlaying therefore
// compares end times instead of testing for an empty list. Looping voices end at infinity and are
// never dropped here.
void AudioSource::ForgetFinishedVoices() {
    const float now = AudioListener::playbackTime();
    std::erase_if(voices_, [&](const Voice& v) { return v.endsAt <= now; });
}

}  // namespace engine
