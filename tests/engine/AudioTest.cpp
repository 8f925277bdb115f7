/*
 * Plays sounds through AudioSource components while a fake backend notes which voices the engine
 * starts, stops and pauses. No real sound is made, so the end of a clip is followed by counting
 * frames against the clip's length, half a second when none is registered. What was started is
 * checked in two places: the backend for voices, and EventRecorder for clip, source and listener
 * state. The last test loads sources from scene text instead of building them in code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Log.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::EventRecorder;

namespace {

// Remembers what the engine asked the speakers to do.
class FakeBackend : public AudioBackend {
public:
    // Voices are kept in call order, so tests can compare the two lists: equal lists mean that
    // what was started was also stopped, in the same order.
    std::vector<VoiceId> started, stopped;
    std::vector<std::string> clips;
    std::vector<bool> pauses;

    void StartVoice(VoiceId voice, const AudioClip& clip, bool, float) override {
        started.push_back(voice);
        clips.push_back(clip.name());
    }
    void StopVoice(VoiceId voice) override { stopped.push_back(voice); }
    void SetPaused(bool paused) override { pauses.push_back(paused); }
};

class Audio : public testing_support::EngineTest {
protected:
    // The fake replaces the current backend only after the engine is set up, and before a test
    // makes any source.
    void SetUp() override {
        EngineTest::SetUp();
        AudioBackend::Use(&backend);
    }
    void TearDown() override {
        // Registered lengths belong to the class, not to one clip object, so without this they
        // would carry over into later tests.
        AudioClip::ClearLengths();
        EngineTest::TearDown();
    }
    // The source sits on a new object called Speaker, a name that one test looks for in the log.
    AudioSource& Source(const std::string& clip, bool loop = false) {
        auto& source = Make("Speaker").AddComponent<AudioSource>();
        source.clip = AudioClip(clip);
        source.loop = loop;
        return source;
    }

    FakeBackend backend;
};

struct LengthCase {
    const char* name;
    float registered;  // 0: none, the default length applies
    // Both frame counts run from the start of play, with one frame of slack on either side of the
    // exact end.
    int framesStillPlaying;
    int framesFinished;
};

class ClipLength : public Audio, public testing::WithParamInterface<LengthCase> {};

// At 60 frames a second the default 0.5 s lasts 30 frames, so the clip must still play after 29
// and be over after 31. In the same way 2 s gives 120 frames and 0.1 s gives 6.
TEST_P(ClipLength, APlayEndsAfterTheClipsLength) {
    const LengthCase c = GetParam();
    if (c.registered > 0) AudioClip::SetLength(c.name, c.registered);
    AudioSource& source = Source(c.name);
    source.Play();
    Frames(c.framesStillPlaying);
    EXPECT_TRUE(source.isPlaying());
    Frames(c.framesFinished - c.framesStillPlaying);
    EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Lengths, ClipLength,
                         testing::Values(LengthCase{"tap", 0, 29, 31},  // default 0.5 s
                                         LengthCase{"juicer", 2.0f, 119, 121}, LengthCase{"click", 0.1f, 5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Audio, ALoopingSourcePlaysUntilStopped) {
    AudioSource& source = Source("brush", true);
    source.Play();
    // Ten seconds is twenty times the default length, so only looping can keep it playing.
    Frames(600);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend.stopped, backend.started);
}

TEST_F(Audio, PlayRestartsTheClipFromTheBeginning) {
    AudioSource& source = Source("tissue");
    source.Play();
    Frames(20);
    source.Play();
    ASSERT_EQ(backend.started.size(), 2u);
    EXPECT_EQ(backend.stopped, std::vector<AudioBackend::VoiceId>{backend.started[0]}) << "the first play is cut";
    // 40 frames have passed since the first play, more than the 30 the clip lasts. It still plays
    // only because the second start at frame 20 moved the end to 50.
    Frames(20);
    EXPECT_TRUE(source.isPlaying()) << "the restarted clip runs its full length";
}

TEST_F(Audio, OneShotsOverlapDoNotCountAsPlayingAndStopCutsThem) {
    AudioSource& source = Source("");
    source.PlayOneShot(AudioClip("particle0"));
    Frames(10);
    source.PlayOneShot(AudioClip("particle1"));
    EXPECT_EQ(backend.clips, (std::vector<std::string>{"particle0", "particle1"}));
    EXPECT_TRUE(backend.stopped.empty()) << "one-shots never cut each other";
    // Only the source's own clip counts as playing, even while one-shot voices are still running.
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    EXPECT_EQ(backend.stopped, backend.started);
}

// Of the clip's 30 frames, 10 run before the pause and the 100 paused ones do not count. With time
// scale 0 another 19 make 29, still playing, and 2 more go past the end.
TEST_F(Audio, TheListenerPauseHoldsPlaybackAndTheTimeScaleDoesNot) {
    AudioSource& source = Source("tap");  // 30 frames long
    source.Play();
    Frames(10);
    AudioListener::SetPause(true);
    Frames(100);
    EXPECT_TRUE(source.isPlaying()) << "a paused sound holds where it is";
    AudioListener::SetPause(false);
    engine::Time::SetTimeScale(0);
    Frames(19);
    EXPECT_TRUE(source.isPlaying());
    Frames(2);
    EXPECT_FALSE(source.isPlaying()) << "sounds run on real time";
    EXPECT_EQ(backend.pauses, (std::vector<bool>{true, false}));
}

TEST_F(Audio, EachStartIsRecordedWithClipSourceAndListenerState) {
    auto& speaker = Make("SoundManager");
    Make("Brush", &speaker);
    AudioSource& source = speaker.GetChild(0)->AddComponent<AudioSource>();
    source.clip = AudioClip("brush");
    source.loop = true;
    source.Play();
    // The listener is paused between the two starts so that their records differ; a one-shot under
    // pause is still recorded.
    AudioListener::SetPause(true);
    source.PlayOneShot(AudioClip("tap"));

    const auto& sounds = EventRecorder::sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, "brush");
    // The source is recorded as the path of object names from the root, joined by slashes.
    EXPECT_EQ(sounds[0].source, "SoundManager/Brush");
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_FALSE(sounds[0].oneShot);
    EXPECT_FALSE(sounds[0].listenerPaused);
    EXPECT_TRUE(sounds[1].oneShot);
    EXPECT_TRUE(sounds[1].listenerPaused);
    EXPECT_EQ(EventRecorder::CountSounds("tap"), 1);
}

TEST_F(Audio, ADisabledOrInactiveSourceStaysSilentAndDisablingStopsIt) {
    AudioSource& source = Source("brush", true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(engine::Log::Contains("disabled or inactive audio source at Speaker"));

    source.SetEnabled(true);
    source.Play();
    // Deactivating the object, not just the component, has to stop the voice too.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend.stopped, backend.started);
    // Only the second play counts, since the refused one leaves a log line but no sound record.
    EXPECT_EQ(EventRecorder::sounds().size(), 1u);
}

TEST_F(Audio, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto& object = Make("Music");
    // The object is switched off first, so that adding the component does not enable it before its
    // clip and playOnAwake are set.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip("levelCompleteYes");
    source.playOnAwake = true;
    EXPECT_TRUE(EventRecorder::sounds().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_EQ(EventRecorder::CountSounds("levelCompleteYes"), 2);
}

TEST_F(Audio, ADestroyedSourceStopsItsVoices) {
    AudioSource& source = Source("Drill", true);
    source.Play();
    engine::GameObject::Destroy(&source.gameObject());
    // One frame is run so that a destruction carried out later than the call has taken effect
    // before the check.
    Frames(1);
    EXPECT_EQ(backend.stopped, backend.started);
}

TEST_F(Audio, ABackendGoneWhileInUseHandsOverToTheSilentOne) {
    AudioSource& source = Source("Drill", true);
    {
        // This backend dies at the end of the block while the source still holds a voice started
        // on it. The engine must not keep the pointer, or the Stop below would call into a
        // destroyed object.
        FakeBackend shortLived;
        AudioBackend::Use(&shortLived);
        source.Play();
    }
    EXPECT_NE(&AudioBackend::Current(), nullptr);
    source.Stop();  // reaches the silent backend, not the one gone
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, SceneFilesNameClipsAndRefuseOtherValues) {
    engine::SceneLoader loader(engine().registry());
    auto scene = loader.Parse(nlohmann::json::parse(R"({"objects": [{"name": "S", "components": [
        {"type": "AudioSource", "clip": "brush", "loop": true, "volume": 0.5}]}]})"),
                              "sounds.json");
    // The source belongs to the scene, so the scene has to stay alive while the pointer is used.
    auto* source = scene->roots[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name(), "brush");
    const auto dump = engine().registry().Dump(*source);
    EXPECT_EQ(dump["clip"], "brush");
    // One half is exact in binary, so it survives the trip through float and can be compared for
    // equality.
    EXPECT_EQ(dump["volume"], 0.5);

    try {
        loader.Parse(nlohmann::json::parse(R"({"objects": [{"name": "S", "components": [
            {"type": "AudioSource", "clip": 3}]}]})"),
                     "bad.json");
        FAIL() << "a number is no clip";
    } catch (const engine::SceneError& e) {
        // The whole text is compared, because it leads the reader from file to object, component
        // and field, and then names the type that was found.
        EXPECT_STREQ(e.what(),
                     "bad.json: object 'S': component 'AudioSource': field 'clip': expected a clip name, got number");
    }
}

}  // namespace
