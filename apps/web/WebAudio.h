#pragma once
#include <set>
#include <string>

#include "apps/desktop/SoundSynth.h"
#include "engine/audio/AudioBackend.h"

// Makes the engine's voices audible through the page's Web Audio (web/game.js). Each clip is
// made once, on its first play, and handed to the page, which keeps it as an audio buffer; the
// page is silent until the first touch or click, as browsers ask.
class WebAudio : public engine::AudioBackend {
public:
    // The clips' lengths, known to the engine before any is made.
    static void RegisterClipLengths();

    void StartVoice(VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(bool paused) override;

private:
    // False for a clip the synthesizer has no recipe for (remembered as silent).
    bool HandOver(const std::string& name);

    SoundSynth synth_;
    std::set<std::string> handedOver_, silent_;
};
