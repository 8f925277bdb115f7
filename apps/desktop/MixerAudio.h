#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/desktop/SoundSynth.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

// Makes the engine's sounds audible through SDL2_mixer. Every clip the game names is synthesized
// once, on a thread of its own from start-up on, so no frame waits for it (the first play of a clip
// not yet made waits for that one only); its length is told to the engine, known without making it,
// so a clip ends in the game when it ends in the speakers. Unknown clip names are warned about once
// and stay silent.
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
    std::vector<std::int16_t> SamplesOf(const std::string& name);

    SoundSynth synth_;
    std::map<std::string, std::shared_future<std::vector<std::int16_t>>> made_;
    std::jthread maker_;
    std::map<std::string, Sound> sounds_;
    std::map<int, VoiceId> voiceOnChannel_;
    bool paused_ = false;
};
