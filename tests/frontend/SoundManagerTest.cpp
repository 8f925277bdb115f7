/*
 * Checks which sounds the manager starts, on which source and how often, by reading the engine's
 * record of played sounds. Each test loads a small scene, fetches the single shared manager and
 * calls its operations directly or by name. One-shot sounds go through the manager's own source,
 * while continuous ones have child sources that can be stopped. The tables of cases pair operation
 * names with expected clips, so a renamed operation or clip must be changed here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "game/frontend/SoundManager.h"
#include "tests/support/EngineTest.h"

namespace {

const std::string kScene = std::string(TEST_DATA_DIR) + "/SoundManagerScene.json";

// The scene names every clip after its field, and every continuous source's clip after the source.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    SoundManager& LoadSoundScene() {
        engine().LoadSceneNow(kScene);
        Frames(1);
        SoundManager* sound = SoundManager::instance();
        // This is an EXPECT because an ASSERT returns without a value, which a method returning a
        // reference cannot do.
        EXPECT_NE(sound, nullptr);
        return *sound;
    }
    // Counts components and not objects, so two managers on one object would count as two.
    // Inactive objects are not searched.
    static int LiveManagers() {
        int count = 0;
        for (auto* object : engine::Engine::Current().ActiveObjects())
            count += static_cast<int>(object->GetComponents<SoundManager>().size());
        return count;
    }
};

TEST_F(SoundManagerTest, FirstManagerSurvivesLoadsAndCopiesDestroyThemselves) {
    SoundManager& first = LoadSoundScene();
    engine().LoadSceneNow(kScene);
    // The second load brings another manager with it; this frame gives the copy time to destroy
    // itself before the count.
    Frames(1);
    EXPECT_EQ(SoundManager::instance(), &first);
    EXPECT_EQ(LiveManagers(), 1);
    // Neither loading the scene twice nor removing the copy may start a sound.
    EXPECT_EQ(engine::EventRecorder::sounds().size(), 0u);
}

TEST_F(SoundManagerTest, DestroyedManagerIsLookedUpAgain) {
    SoundManager& first = LoadSoundScene();
    engine::GameObject::Destroy(&first.gameObject());
    // The destruction is given a frame to finish; afterwards instance() must give null and not the
    // old address.
    Frames(1);
    EXPECT_EQ(SoundManager::instance(), nullptr);

    engine().LoadSceneNow(kScene);
    Frames(1);
    SoundManager* next = SoundManager::instance();
    ASSERT_NE(next, nullptr);
    // Playing through the new manager shows that it is wired up and not merely found.
    next->PlaySimpleSound();
    EXPECT_EQ(engine::EventRecorder::CountSounds("simplebtn"), 1);
}

TEST_F(SoundManagerTest, OneShotsPlayTheirClipOnTheManagersOwnSource) {
    SoundManager& sound = LoadSoundScene();
    // The clip cannot be worked out from the operation's name, as PlayBracesSound with "wear"
    // shows, so each pair is spelled out.
    const std::pair<const char*, const char*> cases[] = {
        {"PlayMenuIconSound", "playbtn"},      {"PlaySimpleSound", "simplebtn"},
        {"PlayUISound", "otherbtn"},           {"PlaylevelWinSound", "levelComplete"},
        {"PlayToolUnlockSound", "toolUnlock"}, {"PlayTaskCompletedSound", "TaskCompleted"},
        {"PlayTapTeethSound", "tapTeeth"},     {"PlayItemPickSound", "itemPick"},
        {"PlayScissorSound", "Scissor"},       {"PlayIceSound", "iceBag"},
        {"PlayScanerSound", "Scaner"},         {"PlayFillerSound", "filler"},
        {"PlayTweezerSound", "tweezer"},       {"PlayMagnifySound", "magnify"},
        {"PlayPowerSound", "power"},           {"PlayJuicerSound", "juicer"},
        {"PlayCloseDoorSound", "doorClose"},   {"PlayOxygenSound", "oxygen"},
        {"PlaySuckWaterSound", "suckWater"},   {"PlayPaintingSound", "paint"},
        {"PlayBracesSound", "wear"},           {"PlayTapSound", "tap"},
        {"PlayOpenDoorSound", "doorOpen"},
    };
    for (const auto& [operation, clip] : cases) {
        SCOPED_TRACE(operation);
        // Ends the test if the operation was not called, because back() would then read the sound
        // of the previous case, or an empty list on the first.
        ASSERT_TRUE(sound.CallOperation(operation));
        const auto& played = engine::EventRecorder::sounds().back();
        EXPECT_EQ(played.clip, clip);
        EXPECT_EQ(played.source, "Sound");
        EXPECT_TRUE(played.oneShot);
    }
}

TEST_F(SoundManagerTest, OneShotsOverlap) {
    SoundManager& sound = LoadSoundScene();
    sound.PlayParticleSound();
    sound.PlayParticleSound();
    Frames(1);
    sound.PlayItemPickSound();
    // Two calls within one frame and one a frame later all count: a one-shot neither replaces nor
    // holds back another.
    EXPECT_EQ(engine::EventRecorder::sounds().size(), 3u);
    // One-shots do not mark the source as playing, so isPlaying cannot be used to tell whether one
    // is still heard.
    EXPECT_FALSE(sound.GetComponent<engine::AudioSource>()->isPlaying());
}

struct RandomCase {
    const char* operation;
    const char* clipPrefix;
    int choices;  // the scene sets more clips than this
};

class SoundManagerRandomTest : public SoundManagerTest, public testing::WithParamInterface<RandomCase> {};

TEST_P(SoundManagerRandomTest, DrawsOnlyFromTheFixedFirstClips) {
    SoundManager& sound = LoadSoundScene();
    // With even draws from 16 clips, the chance that 400 of them miss any clip is about one in ten
    // billion, so a missing clip points to the bounds and not to bad luck.
    for (int i = 0; i < 400; ++i) sound.CallOperation(GetParam().operation);
    std::set<std::string> heard;
    for (const auto& played : engine::EventRecorder::sounds()) heard.insert(played.clip);
    std::set<std::string> expected;
    // Builds the names from 0 up to one below choices: 16 particle clips run from "particle0" to
    // "particle15".
    for (int i = 0; i < GetParam().choices; ++i) expected.insert(GetParam().clipPrefix + std::to_string(i));
    // Equal sets check both ends: a clip beyond the limit would be extra, and one never drawn
    // would be missing.
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SoundManagerRandomTest,
                         testing::Values(RandomCase{"PlayMonsterKillSound", "monsterKill", 8},
                                         RandomCase{"PlayParticleSound", "particle", 16}),
                         [](const auto& info) { return std::string(info.param.operation); });

struct ContinuousCase {
    const char* play;
    const char* stop;  // nullptr: nothing stops it
    const char* source;
    // False means that a call while the source is playing leaves it alone; true means that each
    // call starts the clip again.
    bool restartsEachCall;
};

class SoundManagerContinuousTest : public SoundManagerTest, public testing::WithParamInterface<ContinuousCase> {};

TEST_P(SoundManagerContinuousTest, CalledEveryFrameStartsOnceOrRestarts) {
    const ContinuousCase& c = GetParam();
    SoundManager& sound = LoadSoundScene();
    constexpr int kFrames = 10;
    // Calls the operation once a frame, so ten frames give ten recorded starts for a restarting
    // sound and one for the others.
    for (int i = 0; i < kFrames; ++i) {
        sound.CallOperation(c.play);
        Frames(1);
    }
    // The same text serves twice: here it is the clip's name, and below it is the name of the
    // child object that holds the source.
    EXPECT_EQ(engine::EventRecorder::CountSounds(c.source), c.restartsEachCall ? kFrames : 1);
    const engine::GameObject* source = sound.gameObject().FindChild(c.source);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->GetComponent<engine::AudioSource>()->isPlaying());
    // A case without a stop operation ends here, since a null name must not reach CallOperation.
    if (!c.stop) return;
    sound.CallOperation(c.stop);
    EXPECT_FALSE(source->GetComponent<engine::AudioSource>()->isPlaying());
}

// Only the brush and the drill start once; the other sources restart. Tests are named after the
// play operation because stop may be null.
INSTANTIATE_TEST_SUITE_P(
    Sources, SoundManagerContinuousTest,
    testing::Values(ContinuousCase{"PlayTeethbrushSound", "StopTeethbrushSound", "brush", false},
                    ContinuousCase{"playCleaningSound", "stopCleaningSound", "Drill", false},
                    ContinuousCase{"PlayTissueSound", "StopTissueSound", "tissue", true},
                    ContinuousCase{"PlayPerfumeSound", "StopPerfumeSound", "perfume", true},
                    ContinuousCase{"PlayfillingSound", "StopfillingSound", "filling", true},
                    ContinuousCase{"PlayPolishSound", "StopPolishSound", "polished", true},
                    ContinuousCase{"PlayRemovePimpleSound", "StopRemovePimpleSound", "pimple", true},
                    ContinuousCase{"PlaylevelWinYesSound", nullptr, "levelCompleteYes", true}),
    [](const auto& info) { return std::string(info.param.play); });

}  // namespace
