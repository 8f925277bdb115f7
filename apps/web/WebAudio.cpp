/*
 * Passes the engine's voice commands to the page's `Sounds` object. A clip's samples are
 * synthesized and handed over before its first voice starts; later voices refer to it by name.
 */
#include "apps/web/WebAudio.h"

#include <emscripten.h>

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

// clang-format off
EM_JS(void, js_sound_clip, (const char* name, const short* samples, int count, int rate), {
    Sounds.clip(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
// Voice ids travel as doubles, JavaScript's number type, which holds whole numbers exactly up to
// 2^53.
EM_JS(void, js_sound_start, (double voice, const char* name, int loop, float volume),
      { Sounds.start(voice, UTF8ToString(name), loop !== 0, volume); });
EM_JS(void, js_sound_stop, (double voice), { Sounds.stop(voice); });
EM_JS(void, js_sound_pause, (int paused), { Sounds.pause(paused !== 0); });
// clang-format on

void WebAudio::RegisterClipLengths() {
    for (const auto& name : SoundSynth::clipNames()) engine::AudioClip::SetLength(name, SoundSynth::length(name));
}

bool WebAudio::HandOver(const std::string& name) {
    if (handedOver_.contains(name)) return true;
    if (silent_.contains(name)) return false;
    try {
        // The page receives a view into this clip's memory, which is freed at the end of the
        // block, so it must take its copy during the call.
        const SoundSynth::Clip clip = synth_.clip(name);
        js_sound_clip(name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()), SoundSynth::sampleRate);
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning(std::string("No sound for clip: ") + e.what());
        // Remembering the name limits the warning to one per clip.
        silent_.insert(name);
        return false;
    }
    handedOver_.insert(name);
    return true;
}

void WebAudio::StartVoice(VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
    if (HandOver(clip.name())) js_sound_start(static_cast<double>(voice), clip.name().c_str(), loop, volume);
}

// Forwarded even for a voice whose start was skipped.
void WebAudio::StopVoice(VoiceId voice) { js_sound_stop(static_cast<double>(voice)); }

void WebAudio::SetPaused(bool paused) { js_sound_pause(paused); }
