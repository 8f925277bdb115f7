/*
 * Starts and stops voices through MixerAudio on a silent SDL_mixer device, then asks SDL_mixer
 * itself how many channels are playing or paused. The fixture opens the device before it builds
 * the MixerAudio, and destroys the MixerAudio before closing the device. The last test plays
 * nothing: it compares the clip lengths the engine reports with the synthesized samples.
 */
#include "apps/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "tests/support/EngineTest.h"

namespace {

// SDL_mixer on SDL's dummy audio device: channels play and pause as on a real one, silently.
class MixerAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL picks its audio driver when the subsystem starts, so the hint has to be set before
        // that.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(SoundSynth::sampleRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        Mix_AllocateChannels(8);
        audio_.emplace();
    }
    void TearDown() override {
        audio_.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Clip lengths are held statically, so those registered by one test would otherwise carry
        // over into the next.
        engine::AudioClip::ClearLengths();
        EngineTest::TearDown();
    }

    std::optional<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, VoicesPlayUntilTheyAreStoppedOneByOne) {
    audio_->StartVoice(1, engine::AudioClip("brush"), true, 1);
    audio_->StartVoice(2, engine::AudioClip("Drill"), true, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->StopVoice(3);
    EXPECT_EQ(Mix_Playing(-1), 2) << "a voice that never played stops nothing";
    audio_->StopVoice(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->StopVoice(1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "stopping again stops nothing else";
}

TEST_F(MixerAudioTest, TheListenerPauseHoldsEveryVoiceAndThoseStartedDuringIt) {
    audio_->StartVoice(1, engine::AudioClip("brush"), true, 1);
    audio_->SetPaused(true);
    audio_->StartVoice(2, engine::AudioClip("tissue"), true, 1);
    // Mix_Playing counts paused channels too, so it takes Mix_Paused to show that voice 2, started
    // during the pause, is held as well.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio_->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioTest, AnUnknownClipIsSilentWithAWarningNamingIt) {
    audio_->StartVoice(1, engine::AudioClip("kazoo"), false, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(engine::Log::Contains("'kazoo'"));
}

TEST_F(MixerAudioTest, TheEngineKnowsHowLongEachSynthesizedClipLasts) {
    MixerAudio::RegisterClipLengths();
    const SoundSynth synth;
    // A clip's length in seconds is its sample count over the rate: half of sampleRate samples
    // would last 0.5 s.
    for (const std::string& name : SoundSynth::clipNames())
        EXPECT_FLOAT_EQ(engine::AudioClip(name).length(),
                        static_cast<float>(synth.clip(name).samples.size()) / SoundSynth::sampleRate)
            << name;
}

}  // namespace
