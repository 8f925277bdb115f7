#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Makes the game's sound effects from tones, noise bursts and sweeps, so no recorded
// audio ships with the game. Every clip is 16-bit mono PCM at `sampleRate`, and the same
// name and seed always give the same samples.
//
// Names are those of the sound manager's clips and continuous sources ("tap", "brush",
// "Drill", ...); the clip arrays are numbered from 0: "monsterKill0".."monsterKill7" and
// "particle0".."particle15". "Hit" is the germ shooting's bullet hit.
class SoundSynth {
public:
    static constexpr int sampleRate = 44100;

    struct Clip {
        std::vector<std::int16_t> samples;
        bool loops = false;  // made to repeat seamlessly on a looping source
    };

    explicit SoundSynth(std::uint32_t seed = 1);

    // Throws std::invalid_argument naming the clip when the name is unknown.
    Clip clip(std::string_view name) const;
    // The clip's length in seconds (its samples over the rate), known without making it; throws as
    // `clip` does.
    static float length(std::string_view name);

    static const std::vector<std::string>& clipNames();

    // Writes a mono 16-bit PCM WAV file; throws std::runtime_error naming the file on failure.
    static void writeWav(const std::filesystem::path& file, std::span<const std::int16_t> samples);

private:
    std::uint32_t seed_;
};
