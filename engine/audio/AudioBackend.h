#pragma once
#include <cstdint>

#include "engine/base/Service.h"
namespace engine {

class AudioClip;

// Where sounds are heard. The engine decides what plays and for how long (so every run is
// repeatable); a backend only makes it audible. This base hears nothing, which is what headless
// runs and tests use; the desktop player installs one that mixes the synthesized clips.
//
// A voice is one playing clip, named by an id unique for the process. A voice started while
// playback is paused starts paused.
class AudioBackend : public engine::Service<AudioBackend> {
public:
    using VoiceId = std::uint64_t;

    // A backend that goes away while in use hands over to the silent one.
    virtual ~AudioBackend();
    virtual void StartVoice(VoiceId /*voice*/, const AudioClip& /*clip*/, bool /*loop*/, float /*volume*/) {}
    // Called for voices cut short; a voice that ran to its end may be stopped again.
    virtual void StopVoice(VoiceId /*voice*/) {}
    // The global listener pause: every voice holds (or resumes) where it is.
    virtual void SetPaused(bool /*paused*/) {}

    // What answers while nothing is plugged in (see engine::Service).
    static AudioBackend& StandIn();
};

}  // namespace engine
