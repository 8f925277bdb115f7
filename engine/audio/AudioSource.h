#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Plays clips at its object. `Play` starts `clip` from the beginning (looping if `loop`), cutting the
// previous play of it; `PlayOneShot` layers a clip once over whatever plays, any number at a time.
// `isPlaying` tells whether the `Play` clip still sounds (one-shots do not count); `Stop` cuts
// everything, one-shots included, and so does disabling the source or its object.
// With `playOnAwake` the source plays `clip` whenever it becomes enabled and active.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .operation("Play", &AudioSource::Play)
            .operation("Stop", &AudioSource::Stop);
    }

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

private:
    struct Voice {
        AudioBackend::VoiceId id;
        float endsAt;  // playback time; infinite while looping
        bool oneShot;
    };

    // False (with a warning) when this source cannot sound now.
    bool CanPlay(const AudioClip& what, const char* call) const;
    void StartVoice(const AudioClip& what, bool looping, float voiceVolume, bool oneShot);
    void StopMainVoice();
    void ForgetFinishedVoices();

    std::vector<Voice> voices_;
};

}  // namespace engine
