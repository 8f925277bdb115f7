#pragma once
#include <map>
#include <memory>
#include <string>

#include "apps/desktop/SoundSynth.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

// Makes the engine's sounds audible through SDL2_mixer. Every clip the game names is synthesized
// once at start-up; its length is told to the engine so a clip ends in the game when it ends in
// the speakers. Unknown clip names are warned about once and stay silent.
class MixerAudio : public engine::AudioBackend {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void StartVoice(VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(bool paused) override;

    // Tells the engine how long each synthesized clip lasts.
    static void RegisterClipLengths();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Sound {
        std::vector<std::int16_t> samples;  // the chunk plays from this memory
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    Mix_Chunk* ChunkOf(const std::string& name);

    SoundSynth synth_;
    std::map<std::string, Sound> sounds_;
    std::map<int, VoiceId> voiceOnChannel_;
    bool paused_ = false;
};
