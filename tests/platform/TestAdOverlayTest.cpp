/*
 * Plays ads through the desktop ad SDK and checks both what the overlay draws and what the SDK's
 * listener is told. The fixture initializes the SDK with that listener and puts a button of the
 * game in the scene. Each test then loads an ad, runs frames until it is up, finds its parts by
 * object path and taps them at their drawn position. Frames have to run after each SDK call or tap
 * before its effect is checked.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/TestAdOverlay.h"
#include "tests/engine/UiScene.h"

namespace {

using Kind = platform::AdmobSdk::Kind;
using platform::TestAdOverlay;

// Notes what the ad SDK tells the game, from the SDK's thread.
class Heard : public platform::AdmobSdk::Listener {
public:
    // Empties the list under the same lock that Note takes, so each call returns only the events
    // since the last one and none is lost in between.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }
    void OnInitialized() override {}
    void OnLoaded(Kind, platform::AdmobSdk::AdId) override { Note("loaded"); }
    void OnLoadFailed(Kind, platform::AdmobSdk::AdId, const platform::AdmobSdk::Error&) override { Note("failed"); }
    void OnPaid(Kind, platform::AdmobSdk::AdId, const platform::AdValue&) override {}
    void OnImpression(Kind, platform::AdmobSdk::AdId) override {}
    void OnOpened(Kind, platform::AdmobSdk::AdId) override { Note("opened"); }
    void OnClosed(Kind, platform::AdmobSdk::AdId) override { Note("closed"); }
    void OnFailedToShow(Kind, platform::AdmobSdk::AdId, const platform::AdmobSdk::Error&) override {}
    void OnUserEarnedReward(platform::AdmobSdk::AdId) override { Note("reward"); }
    void OnAppStateChanged(platform::AdmobSdk::AppState) override {}

private:
    void Note(const std::string& what) {
        std::lock_guard lock(mutex_);
        events_.push_back(what);
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
};

// Counts the game's own clicks, under the ad.
class GameButton : public engine::Component {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class TestAdOverlayTest : public ui_testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        sdk().Initialize(&heard);
        // Initialization takes a number of frames; the 2 extra leave room for it to finish before
        // a test loads an ad.
        Frames(platform::DesktopAdmobSdk::kInitFrames + 2);
        game = &MakeImage("Game Button", {430, 830}, {300, 300}).gameObject().AddComponent<GameButton>();
    }

    static platform::DesktopAdmobSdk& sdk() {
        return static_cast<platform::DesktopAdmobSdk&>(platform::AdmobSdk::Current());
    }
    // A full-screen ad of `kind`, loaded and put on screen.
    void ShowFullScreen(Kind kind) {
        const auto ad = sdk().LoadFullScreen(kind, "unit", {});
        Frames(platform::DesktopAdmobSdk::kLoadFrames + 2);
        sdk().Show(ad);
        Frames(2);
        // Drops the events of loading and opening, so a test's own Take starts with what happens
        // once the ad is up.
        heard.Take();
    }
    // Null when the overlay or the part does not exist, and also when the part is there but
    // inactive, so a hidden button counts as absent.
    static engine::GameObject* Part(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find(TestAdOverlay::kObjectName);
        engine::GameObject* part = root ? root->FindChild(path) : nullptr;
        return part && part->activeInHierarchy() ? part : nullptr;
    }
    // A failed ASSERT_TRUE leaves only this function: the test is marked as failed, but its
    // remaining lines still run.
    void TapPart(const std::string& path) {
        engine::GameObject* part = Part(path);
        ASSERT_TRUE(part) << path << " is not on screen";
        const engine::Vec3 at = part->transform().position();
        // World {2.8125, 5} becomes canvas {540, 960}, the top right corner, as the canvas origin
        // is the centre of the screen.
        Tap({at.x * 192, at.y * 192});  // world units to canvas units on the 1080 x 1920 screen
    }

    Heard heard;
    GameButton* game = nullptr;
};

TEST_F(TestAdOverlayTest, AnInterstitialOffersItsCloseButtonOnlyAfterItsCountdownAndKeepsTheGameFromInput) {
    ShowFullScreen(Kind::Interstitial);
    ASSERT_TRUE(Part("Full Screen"));
    EXPECT_TRUE(Part("Full Screen/Badge")) << "marked as a test ad";
    EXPECT_FALSE(Part("Full Screen/Close"));
    Tap({430, 830});
    EXPECT_EQ(game->clicks, 0) << "the game under the ad hears nothing";
    // The frames run since Show already count towards the countdown, so the check stops half a
    // second short. The 0.6 s that follow end 0.1 s past it.
    Seconds(TestAdOverlay::kInterstitialSeconds - 0.5f);
    EXPECT_FALSE(Part("Full Screen/Close"));
    Seconds(0.6f);
    TapPart("Full Screen/Close");
    Frames(2);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(Part("Full Screen"));
    Tap({430, 830});
    EXPECT_EQ(game->clicks, 1) << "the game has its input back";
}

// The events are compared in order, so a watched video has to report its reward before it reports
// that it closed.
struct RewardedCase {
    const char* name;
    float watchSeconds;
    const char* button;
    std::vector<std::string> heard;
};

class RewardedVideo : public TestAdOverlayTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideo, RewardsOnlyWhenWatchedToTheEnd) {
    const RewardedCase& c = GetParam();
    ShowFullScreen(Kind::Rewarded);
    Seconds(c.watchSeconds);
    TapPart(std::string("Full Screen/") + c.button);
    Frames(2);
    EXPECT_EQ(heard.Take(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, RewardedVideo,
    ::testing::Values(RewardedCase{"SkippedEarly", 3, "Skip", {"closed"}},
                      RewardedCase{"ClosedAfterTheCountdown", TestAdOverlay::kRewardedSeconds + 0.1f, "Close",
                                   {"reward", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No time is run beyond the frames of ShowFullScreen, so the button has to be there without a
// countdown.
TEST_F(TestAdOverlayTest, AnAppOpenAdCanBeLeftAtOnce) {
    ShowFullScreen(Kind::AppOpen);
    TapPart("Full Screen/Continue");
    Frames(2);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"closed"}));
}

struct ViewCase {
    const char* name;
    Kind kind;
    int width, position;
    const char* object;
    engine::Vec2 canvasCentre;
};

class DrawnView : public TestAdOverlayTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(DrawnView, SitsAtItsAnchorOnceLoadedAndGoesWhenDestroyed) {
    const ViewCase& c = GetParam();
    const auto view = sdk().CreateView(c.kind, "unit", c.width, 0, c.position);
    sdk().LoadView(view, {});
    // Two frames are too few for the load; the kLoadFrames run below bring it to the same total
    // that ShowFullScreen waits.
    Frames(2);
    EXPECT_FALSE(Part(c.object)) << "not before it has loaded";
    Frames(platform::DesktopAdmobSdk::kLoadFrames);
    engine::GameObject* drawn = Part(c.object);
    // Has to be an ASSERT, since the lines below dereference the pointer.
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->FindChild("Badge"));
    const engine::Vec3 at = drawn->transform().position();
    EXPECT_NEAR(at.x * 192, c.canvasCentre.x, 1);
    EXPECT_NEAR(at.y * 192, c.canvasCentre.y, 1);
    Tap({c.canvasCentre.x, c.canvasCentre.y});
    EXPECT_TRUE(engine::Engine::Current().GetSystem<engine::UIEventSystem>()->enabled())
        << "a banner leaves the game its input";
    sdk().Destroy(view);
    Frames(1);
    EXPECT_FALSE(Part(c.object));
}

constexpr float kDp = TestAdOverlay::kDp;
// The centres lie half an ad's size in from the edges of the 1080 x 1920 canvas. A banner 50 dp
// high at the bottom is centred 25 dp above -960, and the 300 x 250 dp rectangle lies 150 dp right
// of -540 and 125 dp above -960.
INSTANTIATE_TEST_SUITE_P(
    Views, DrawnView,
    ::testing::Values(ViewCase{"FullBannerAtTheBottom", Kind::Banner, platform::AdmobSdk::kFullWidth, 1, "Banner",
                               {0, -960 + 25 * kDp}},
                      ViewCase{"HalfBannerAtTheTop", Kind::Banner, 320, 0, "Banner", {0, 960 - 25 * kDp}},
                      ViewCase{"RectangleAtTheBottomLeft", Kind::Mrec, 300, 4, "Medium Rectangle",
                               {-540 + 150 * kDp, -960 + 125 * kDp}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
