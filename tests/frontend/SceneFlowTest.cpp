/*
 * Follows the player's way through the front end: from the splash to the menu, and from each scene
 * through its exit buttons to the next. Most tests load a real scene, act on it and measure the
 * game seconds until another scene is loaded, so they check both the destination and the timing.
 * The rest cover the menu's timed germs and water, and the loading dots, built in code with a
 * chosen number of children.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/base/Log.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LoadingDots.h"
#include "game/frontend/MainScene.h"
#include "game/frontend/MySplashScene.h"
#include "game/frontend/WebLinks.h"
#include "tests/frontend/FrontEndScene.h"

namespace {

using SceneFlowTest = testing_support::FrontEndScene;

// Runs the button's bindings directly, without pointer or hit test, so it works whether or not the
// button is shown or covered. The object must have a Button, since the component is used
// unchecked.
void Click(engine::GameObject& object) {
    for (const auto& binding : object.GetComponent<engine::Button>()->onClick) binding.Invoke(object.name());
}

TEST_F(SceneFlowTest, SplashLeadsToTheMenuAfterItsWait) {
    Load("Splash");
    EXPECT_NEAR(SecondsUntilSceneLoad(10), 3.0f, 0.02f);
    EXPECT_EQ(SceneName(), "MainScene");
}

// The splash gets no scene name here, so it must fall back to entry 1 of the build list. The
// expected 1.5 s is the splash's own wait alone: the overlay's 3 s isn't added to it.
TEST_F(SceneFlowTest, SplashWithoutASceneNameLoadsTheSecondSceneOfTheBuildList) {
    auto& overlay = Make("Loading");
    overlay.SetActive(false);
    overlay.AddComponent<Loading>();
    auto& splash = Make("Splash").AddComponent<MySplashScene>();
    splash.loading = overlay.GetComponent<Loading>();
    splash.TimeToLoadNext = 1.5f;
    EXPECT_NEAR(SecondsUntilSceneLoad(5), 1.5f, 0.02f);
    EXPECT_EQ(SceneName(), engine().buildList()[1]);
}

// The splash's policy popup reads the privacy policy on the same page as the menus' buttons.
TEST_F(SceneFlowTest, SplashPolicyPopupOpensTheMenusPrivacyPage) {
    Load("Splash");
    Frames(1);
    // An assertion rather than an expectation, because the next line uses the instance.
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance()->PrivacyPolicy, WebLinks::PrivacyPolicy());
}

// Each button that leaves a scene, and where its overlay goes 3 s later (the selection's play
// waits 0.5 s for the door first).
struct Exit {
    const char* scene;
    const char* button;
    const char* next;
    float seconds;
};
class SceneExitTest : public SceneFlowTest, public testing::WithParamInterface<Exit> {};

TEST_P(SceneExitTest, ButtonLeadsToItsSceneThroughTheOverlay) {
    const Exit& exit = GetParam();
    Load(exit.scene);
    Frames(90);  // the desk patient has walked in
    Click(At(exit.button));
    // Timing starts after the click, so the 90 frames before it don't count.
    EXPECT_NEAR(SecondsUntilSceneLoad(10), exit.seconds, 0.02f);
    EXPECT_EQ(SceneName(), exit.next);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SceneExitTest,
    testing::Values(Exit{"MainScene", "Canvas/PlayButton", "Selection", 3.0f},
                    Exit{"Selection", "Canvas/HomeButton", "MainScene", 3.0f},
                    Exit{"Selection", "Canvas/Patients/Patient2", "ToolAssambly", 3.5f},
                    Exit{"ToolAssambly", "Canvas/HomeButton", "Selection", 3.0f},
                    Exit{"ToolAssambly", "Canvas/SkipButton", "ClinicScene", 3.0f}));

TEST_F(SceneFlowTest, MenuShowsItsGermsAndStopsTheWaterAfterThreeAndAHalfSeconds) {
    Load("MainScene");
    auto& menu = Component<MainScene>("Menu");
    auto germsShown = [&] {
        int shown = 0;
        for (const auto& germ : menu.germ) shown += germ->activeSelf() ? 1 : 0;
        return shown;
    };
    // 3.45 s and then 3.55 s lie on either side of the 3.5 s moment, so a change that comes early
    // or late by more than 0.05 s fails.
    Seconds(3.45f);
    EXPECT_EQ(germsShown(), 0);
    EXPECT_TRUE(menu.waterSuck->GetChild(0)->activeSelf());
    Seconds(0.1f);
    EXPECT_EQ(germsShown(), static_cast<int>(menu.germ.size()));
    EXPECT_FALSE(menu.waterSuck->GetChild(0)->activeSelf());
    EXPECT_FALSE(menu.waterSuck->GetChild(1)->activeSelf());
}

class LoadingDotsTest : public SceneFlowTest {
protected:
    engine::GameObject& MakeDots(int count) {
        auto& dots = Make("Dots");
        // Kept inactive while the children and the delay are set, so the component is first shown
        // with both in place.
        dots.SetActive(false);
        for (int i = 0; i < count; ++i) Make("Dot" + std::to_string(i), &dots);
        dots.AddComponent<LoadingDots>().dotsDelayTime = 0.3f;
        dots.SetActive(true);
        return dots;
    }
    static int Lit(const engine::GameObject& dots) {
        int lit = 0;
        for (size_t i = 0; i < dots.childCount(); ++i) lit += dots.GetChild(i)->activeSelf() ? 1 : 0;
        return lit;
    }
};

TEST_F(LoadingDotsTest, ThreeDotsCountUpAndStartAgainNeverAllDark) {
    auto& dots = MakeDots(3);
    std::vector<int> steps;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        ASSERT_GT(Lit(dots), 0) << "all dark at frame " << frame;
        // Records a count only when it changes, so a step that lasts many frames gives one entry.
        if (steps.empty() || steps.back() != Lit(dots)) steps.push_back(Lit(dots));
    }
    // At 0.3 s a step, the ninth entry starts at 2.4 s and a tenth would at 2.7 s; the 150 frames
    // have to end between the two.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
}

// The third dot is added while the parent is hidden, so the list has to be built again on
// activation, not kept from the first showing.
TEST_F(LoadingDotsTest, ShownAgainTheDotsAreTakenFromTheCurrentChildren) {
    auto& dots = MakeDots(2);
    Frames(1);
    dots.SetActive(false);
    Make("Dot2", &dots);
    dots.SetActive(true);
    EXPECT_EQ(dots.GetComponent<LoadingDots>()->Dots.size(), 3u);
    // One dot is lit at 0 s, two at 0.3 s and three at 0.6 s, so 0.65 s falls within the third
    // step.
    Seconds(0.65f);
    EXPECT_EQ(Lit(dots), 3);
}

// With no children there is no count to cycle through; 30 frames give the component time to run on
// its empty list.
TEST_F(LoadingDotsTest, WithoutDotsNothingIsLitAndTheGameRunsOn) {
    auto& dots = MakeDots(0);
    Frames(30);
    EXPECT_TRUE(dots.GetComponent<LoadingDots>()->Dots.empty());
}

}  // namespace
