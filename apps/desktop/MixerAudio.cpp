/*
 * Plays engine voices on SDL_mixer channels. The constructor starts a thread that fulfils one
 * promise per known clip; StartVoice() goes through ChunkOf(), which takes those samples on first
 * use and keeps the chunk in sounds_. voiceOnChannel_ links engine voices to channels so that
 * StopVoice() can find them.
 */
#include "apps/desktop/MixerAudio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

// Each clip peaks near full scale; a few at once would clip without some head room.
constexpr int kMasterVolume = MIX_MAX_VOLUME / 2;

MixerAudio::MixerAudio() {
    Mix_MasterVolume(kMasterVolume);
    std::vector<std::promise<std::vector<std::int16_t>>> promises(SoundSynth::clipNames().size());
    for (size_t i = 0; i < promises.size(); ++i) made_[SoundSynth::clipNames()[i]] = promises[i].get_future().share();
    // made_ is filled before the thread starts, and the thread uses only its own synth copy and
    // the promises, so neither side needs a lock.
    maker_ = std::jthread([synth = synth_, promises = std::move(promises)](std::stop_token stop) mutable {
        for (size_t i = 0; i < promises.size() && !stop.stop_requested(); ++i)
            promises[i].set_value(synth.clip(SoundSynth::clipNames()[i]).samples);
    });
}

MixerAudio::~MixerAudio() {
    // Channels must fall silent before the members go, because playing chunks read from the sample
    // vectors in sounds_. The jthread joins when maker_ is destroyed, after finishing any clip it
    // has begun.
    Mix_HaltChannel(-1);
    maker_.request_stop();
}

void MixerAudio::RegisterClipLengths() {
    for (const auto& name : SoundSynth::clipNames()) engine::AudioClip::SetLength(name, SoundSynth::length(name));
}

std::vector<std::int16_t> MixerAudio::SamplesOf(const std::string& name) {
    auto made = made_.find(name);
    if (made == made_.end()) return synth_.clip(name).samples;  // an unknown name: it says so
    return made->second.get();
}

Mix_Chunk* MixerAudio::ChunkOf(const std::string& name) {
    if (auto found = sounds_.find(name); found != sounds_.end()) return found->second.chunk.get();
    Sound& sound = sounds_[name];
    try {
        sound.samples = SamplesOf(name);
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning(std::string("No sound for clip: ") + e.what());
        return nullptr;  // remembered as silent
    }
    const auto bytes = static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t));
    // The chunk points into `samples` without copying; the map node holding both stays put when
    // other clips are added.
    sound.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()), bytes));
    return sound.chunk.get();
}

void MixerAudio::StartVoice(VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip.name());
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is skipped
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (paused_) Mix_Pause(channel);
    // Reusing a channel overwrites its entry, so a late StopVoice() for the sound that ended there
    // finds nothing and cannot cut off the new one.
    voiceOnChannel_[channel] = voice;
}

void MixerAudio::StopVoice(VoiceId voice) {
    for (auto it = voiceOnChannel_.begin(); it != voiceOnChannel_.end(); ++it)
        if (it->second == voice) {
            Mix_HaltChannel(it->first);
            voiceOnChannel_.erase(it);
            return;
        }
}

void MixerAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}
