/*
 * Checks the clips that SoundSynth makes up from a name and a seed, and the WAV files it writes.
 * One parameterised suite runs over the synth's own list of names and tests loudness, length,
 * quiet ends and repeatability. The plain tests compare that list with the names expected here,
 * then cover looping, variants, the effect of the seed, refused names and the bytes of a written
 * file. A clip added to the synth therefore has to be added to the lists below too.
 */
#include "apps/desktop/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr int fullScale = 32767;
// About one percent of full scale, 327, counts as silence.
constexpr int nearZero = fullScale / 100;

// Every clip and continuous source the sound manager names, plus the germ shooting's shot and bullet hit.
const std::vector<std::string> soundManagerNames = {
    "otherbtn", "playbtn", "simplebtn", "itemPick", "levelComplete", "toolUnlock", "iceBag", "filler",
    "magnify", "tweezer", "oxygen", "suckWater", "paint", "wear", "tap", "tapTeeth", "doorClose", "doorOpen",
    "power", "juicer", "Scissor", "TaskCompleted", "Scaner", "brush", "tissue", "perfume", "polished",
    "filling", "pimple", "Drill", "levelCompleteYes", "Hit", "shot"};

// These names must also stand in the list above; a clip not listed here is expected to play once.
const std::vector<std::string> loopingSources = {"brush", "tissue", "perfume", "polished", "filling", "pimple", "Drill"};

// Samples are widened to int first, so -32768 gives 32768 instead of overflowing. An empty clip
// has peak 0.
int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The greatest jump between neighbouring samples, or 0 for fewer than two samples.
int largestStep(const std::vector<std::int16_t>& samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

class EveryClip : public testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsShortAudibleUnclippedAndStartsAndEndsInSilence) {
    const auto clip = SoundSynth().clip(GetParam());
    const double seconds = static_cast<double>(clip.samples.size()) / SoundSynth::sampleRate;
    EXPECT_GE(seconds, 0.02);
    EXPECT_LE(seconds, 2.5);
    const int peak = peakOf(clip.samples);
    // Audible means a peak above a quarter of full scale, 8191; reaching 32767 itself would count
    // as clipped.
    EXPECT_GT(peak, fullScale / 4);
    EXPECT_LT(peak, fullScale);
    EXPECT_LE(std::abs(clip.samples.front()), nearZero);
    EXPECT_LE(std::abs(clip.samples.back()), nearZero);
}

// Two separate synths are used, so no state kept inside one of them can make the samples agree.
TEST_P(EveryClip, IsTheSameEachTimeForTheSameSeed) {
    EXPECT_EQ(SoundSynth(7).clip(GetParam()).samples, SoundSynth(7).clip(GetParam()).samples);
}

// The clip name becomes the test name, so it may hold only letters, digits and underscores and
// must be unique.
INSTANTIATE_TEST_SUITE_P(SoundSynth, EveryClip, testing::ValuesIn(SoundSynth::clipNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SoundSynth, HasEveryClipTheSoundManagerNames) {
    std::vector<std::string> expected = soundManagerNames;
    for (int i = 0; i < 8; ++i) expected.push_back("monsterKill" + std::to_string(i));
    for (int i = 0; i < 16; ++i) expected.push_back("particle" + std::to_string(i));
    auto actual = SoundSynth::clipNames();
    // Sorting both lists makes the order irrelevant, while a missing, extra or doubled name still
    // fails.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST(SoundSynth, OnlyTheContinuousSourcesLoop) {
    const SoundSynth synth;
    for (const auto& name : SoundSynth::clipNames()) {
        const bool shouldLoop = std::find(loopingSources.begin(), loopingSources.end(), name) != loopingSources.end();
        EXPECT_EQ(synth.clip(name).loops, shouldLoop) << name;
    }
}

TEST(SoundSynth, LoopsJoinWithoutAClick) {
    const SoundSynth synth;
    for (const auto& name : loopingSources) {
        const auto samples = synth.clip(name).samples;
        // When a loop wraps, the last sample is followed by the first. That jump may be no larger
        // than the biggest one already inside the clip, or than near silence if that is more.
        const int wrapStep = std::abs(samples.front() - samples.back());
        EXPECT_LE(wrapStep, std::max(nearZero, largestStep(samples))) << name;
    }
}

TEST(SoundSynth, ArrayVariantsSoundDifferent) {
    const SoundSynth synth;
    EXPECT_NE(synth.clip("monsterKill0").samples, synth.clip("monsterKill1").samples);
    EXPECT_NE(synth.clip("particle3").samples, synth.clip("particle11").samples);
}

// The brush contains noise and so follows the seed; the magnify sound has to come out identical
// for different seeds.
TEST(SoundSynth, SeedChangesTheNoiseOnly) {
    EXPECT_NE(SoundSynth(1).clip("brush").samples, SoundSynth(2).clip("brush").samples);
    EXPECT_EQ(SoundSynth(1).clip("magnify").samples, SoundSynth(2).clip("magnify").samples);
}

TEST(SoundSynth, UnknownNameIsRefusedByName) {
    try {
        SoundSynth().clip("brushh");
        FAIL() << "an unknown clip name was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'brushh'"), std::string::npos) << e.what();
    }
    // The variants are numbered 0 to 7, so 8 is the first one past the end.
    EXPECT_THROW(SoundSynth().clip("monsterKill8"), std::invalid_argument);
    EXPECT_THROW(SoundSynth().clip(""), std::invalid_argument);
}

// Goes from the highest byte down, shifting as it goes: the bytes E8 03 give 0x03E8, which is
// 1000. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the rest.
// The caller must make sure the bytes exist.
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(SoundSynth, WritesAPlayableWavFile) {
    const auto file = std::filesystem::path(testing::TempDir()) / "sound_synth_test.wav";
    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32767, 0};
    SoundSynth::writeWav(file, samples);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file goes before the checks, so a failing assertion leaves nothing behind.
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // RIFF counts what follows its first 8 bytes: six samples make 44 + 12 = 56 bytes, so 48 is
    // stored.
    EXPECT_EQ(readLittleEndian(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLittleEndian(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(readLittleEndian(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(readLittleEndian(bytes, 24, 4), 44100u);
    EXPECT_EQ(readLittleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(readLittleEndian(bytes, 40, 4), 2 * samples.size());
    // The third sample starts at byte 48. It is read as 64536, which the cast to 16 signed bits
    // turns back into -1000.
    EXPECT_EQ(static_cast<std::int16_t>(readLittleEndian(bytes, 44 + 2 * 2, 2)), -1000);
}

TEST(SoundSynth, WavWriteFailureNamesTheFile) {
    const auto file = std::filesystem::path(testing::TempDir()) / "no_such_folder" / "x.wav";
    try {
        SoundSynth::writeWav(file, std::vector<std::int16_t>{0});
        FAIL() << "writing into a missing folder was reported as success";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x.wav"), std::string::npos) << e.what();
    }
}

}  // namespace
