/*
 * Exercises the components that set off ads from a scene: the loading panel, the rectangle's
 * holder, rewarded buttons, the test panel and the app-open adapter, and then the manager's hidden
 * finger gesture. AdTriggersTest starts AdMob alone, so its tests look for ads at admobSdk(). They
 * build small objects by hand and switch them on and off or press them as a scene would.
 * DebugGestureTest starts no network and feeds touches instead.
 */
#include <gtest/gtest.h>

#include "engine/base/Preferences.h"
#include "engine/ui/Input.h"
#include "game/ads/AdCaller.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AppOpenAdapter.h"
#include "game/ads/BigBannerHandler.h"
#include "game/ads/RewardedAdAdapter.h"
#include "game/ads/RewardedVideoAdCaller1.h"
#include "game/ads/TestAds.h"
#include "platform/RecordingNetwork.h"
#include "tests/ads/AdsScene.h"

namespace {

using ads_testing::AdsScene;
using AdmobKind = platform::AdmobSdk::Kind;

class AdTriggersTest : public AdsScene {
protected:
    void SetUp() override {
        AdsScene::SetUp();
        StartAdmob();
    }
    // The object is switched off before a test adds its component, so that the component is first
    // enabled by the test's own SetActive(true) and not while it is being added.
    engine::GameObject& Inactive(const std::string& name) {
        auto& object = Make(name);
        object.SetActive(false);
        return object;
    }
};

TEST_F(AdTriggersTest, TheLoadingPanelAsksForAnInterstitialTwoSecondsAfterItShows) {
    auto& panel = Inactive("SimpleLoading");
    panel.AddComponent<AdCaller>();
    panel.SetActive(true);
    // Hidden after 1.5 s of the 2 s wait; the 2 s that follow carry the clock well past the moment
    // the ad would have come.
    Seconds(1.5f);
    panel.SetActive(false);
    Seconds(2);
    EXPECT_FALSE(AnyAdShown()) << "hidden before the wait ended";

    panel.SetActive(true);
    Seconds(AdCaller::kDelaySeconds + 0.1f);
    EXPECT_EQ(admobSdk().ShownKind(), AdmobKind::Interstitial);
    CloseShownAd(true);
    panel.SetActive(false);
    // Another interstitial must be ready here, otherwise the missing ad below would prove nothing
    // about the timer.
    ASSERT_TRUE(FramesUntil([&] { return admob->HasInterstitial(false); }));

    panel.SetActive(true);
    Seconds(AdCaller::kDelaySeconds + 0.1f);
    EXPECT_FALSE(AnyAdShown()) << "the interstitial timer holds the next one back";
}

TEST_F(AdTriggersTest, TheLoadingPanelThatStartedLastIsTheInstanceAndNoneIsDestroyed) {
    // A Ref turns empty when its object is destroyed, which is how the last check can tell that
    // the first panel is still there.
    const engine::Ref<AdCaller> first(&Make("SimpleLoading").AddComponent<AdCaller>());
    Frames(1);
    EXPECT_EQ(AdCaller::instance.get(), first.get());
    const engine::Ref<AdCaller> second(&Make("SimpleLoading").AddComponent<AdCaller>());
    Frames(2);
    EXPECT_EQ(AdCaller::instance.get(), second.get());
    EXPECT_TRUE(first) << "a second panel leaves the first one alone";
}

TEST_F(AdTriggersTest, TheLoadingPanelAsksForNothingOffline) {
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    auto& panel = Inactive("SimpleLoading");
    panel.AddComponent<AdCaller>();
    panel.SetActive(true);
    // The network returns before the wait is over and still no ad comes: what counts is the state
    // when the panel shows, not when the delay ends.
    phoneNetwork.SetReachable(true);
    Seconds(AdCaller::kDelaySeconds + 0.5f);
    EXPECT_FALSE(AnyAdShown());
}

TEST_F(AdTriggersTest, TheRectangleFollowsItsObject) {
    auto& holder = Inactive("Big Banner");
    holder.AddComponent<BigBannerHandler>();
    holder.SetActive(true);
    // The status changes as soon as the holder is shown, while the rectangle itself is visible
    // only after its load has been answered.
    EXPECT_TRUE(manager->MrecStatus);
    Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);
    EXPECT_EQ(admobSdk().VisibleViews(), std::vector<AdmobKind>{AdmobKind::Mrec});
    holder.SetActive(false);
    EXPECT_FALSE(manager->MrecStatus);
    EXPECT_TRUE(admobSdk().VisibleViews().empty());
}

TEST_F(AdTriggersTest, ARewardedButtonRunsItsCallsOnceTheRewardIsGrantedAndNothingWhenEmpty) {
    auto& button = Make("Rewarded Button");
    auto& adapter = button.AddComponent<RewardedAdAdapter>();
    adapter.PlacementName = "Unlock";
    // The entry names its target object, component and method as text. ShowMREC is chosen because
    // MrecStatus then shows whether the call ran.
    adapter.OnRewardComplete.push_back({&manager->gameObject(), "AdsManager", "ShowMREC", nullptr});
    adapter.CallRewardedAd();
    CloseShownAd(true);
    EXPECT_TRUE(manager->MrecStatus);

    // Resets the status left by the first half, so that a true at the end could only come from the
    // second ad.
    manager->HideMREC();
    adapter.OnRewardComplete.clear();
    ASSERT_TRUE(FramesUntil([&] { return manager->HasRewarded(); }));
    adapter.CallRewardedAd();
    EXPECT_EQ(admobSdk().ShownKind(), AdmobKind::Rewarded);
    CloseShownAd(true);
    EXPECT_FALSE(manager->MrecStatus);
}

TEST_F(AdTriggersTest, ThePopupsRewardedButtonSwallowsPressesWithinASecondAndClosesThePopupWhenWatched) {
    auto& popup = Make("Popup");
    // The button sits two levels below the popup, and the watched reward must switch off the popup
    // itself, not just the panel around the button.
    auto& panel = Make("Panel", &popup);
    auto& button = Make("Watch", &panel).AddComponent<RewardedVideoAdCaller1>();
    button.WatchRewardedVideo();
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Rewarded);
    CloseShownAd(false);
    EXPECT_TRUE(popup.activeSelf()) << "closed early: no reward";

    // Comparing the number of requests shows that the swallowed press did not ask the SDK for a
    // load either.
    const size_t requests = admobSdk().Requests().size();
    button.WatchRewardedVideo();
    EXPECT_FALSE(AnyAdShown()) << "a second press within a second";
    EXPECT_EQ(admobSdk().Requests().size(), requests);

    // Two things must pass before a press can work again: the guard time and the loading of the
    // next rewarded ad.
    Seconds(RewardedVideoAdCaller1::kPressGuardSeconds);
    ASSERT_TRUE(FramesUntil([&] { return manager->HasRewarded(); }));
    button.WatchRewardedVideo();
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Rewarded);
    CloseShownAd(true);
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(AdTriggersTest, TheTestPanelCountsEachGrantedRewardOnItsText) {
    auto& panel = Make("Test Panel");
    auto& counter = Make("Counter", &panel).AddComponent<engine::Text>();
    auto& testAds = panel.AddComponent<TestAds>();
    testAds.RewardCounter = &counter;
    for (int watched = 1; watched <= 2; ++watched) {
        // A rewarded ad is used up once shown, so each round waits for the next one.
        ASSERT_TRUE(FramesUntil([&] { return manager->HasRewarded(); }));
        testAds.ShowRewarded();
        CloseShownAd(true);
        EXPECT_EQ(counter.text, "Reward Count : " + std::to_string(watched));
    }
    EXPECT_EQ(testAds.rewardCount, 2);
}

TEST_F(AdTriggersTest, AppOpenAdsShowOnLoadFromTheSecondLaunchOnWhileTheObjectIsShown) {
    auto& first = Make("First Launch");
    first.AddComponent<AppOpenAdapter>();
    Frames(1);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad) << "the very first launch";

    // Stands for a second launch: the preferences are not cleared in between, so what the first
    // adapter left behind makes this one count as later.
    auto& later = Make("Later Launch");
    later.AddComponent<AppOpenAdapter>();
    Frames(1);
    EXPECT_TRUE(admob->ShowAppOpenOnLoad);
    later.SetActive(false);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
}

// The hidden gesture: four fingers held past the hold time, within the window after the manager
// shows, on the first activation ever.
class DebugGestureTest : public AdsScene {
protected:
    // Puts all fingers down at once, each with its own id and 50 units from the last, holds them
    // while time runs, then lifts them. The extra frame lets the lifted fingers be noticed before
    // the next hold.
    void Hold(int fingers, float seconds) {
        auto& feed = engine::Input::UseHeadless();
        for (int f = 0; f < fingers; ++f) feed.TouchBegin(f, {100.0f + 50 * f, 100});
        Seconds(seconds);
        for (int f = 0; f < fingers; ++f) feed.TouchEnd(f, {100.0f + 50 * f, 100});
        Frames(1);
    }
};

#ifdef NDEBUG
TEST_F(DebugGestureTest, FourFingersHeldWithinTheWindowTurnDebugModeOn) {
    // This failed try uses up part of the window, so both holds together must fit into it. A
    // longer window is fine; a longer hold time could break the second half.
    Hold(AdsManager::kGestureFingers - 1, AdsManager::kGestureHoldSeconds + 1);
    EXPECT_FALSE(AdConstants::IsDebugBuild()) << "too few fingers";
    Hold(AdsManager::kGestureFingers, AdsManager::kGestureHoldSeconds + 0.2f);
    EXPECT_TRUE(AdConstants::IsDebugBuild());
    EXPECT_EQ(engine::Preferences::GetInt(AdsManager::kFirstTimeHackKey), 1);
}

TEST_F(DebugGestureTest, TheGestureIsIgnoredAfterItsWindowAndOnLaterActivations) {
    Seconds(AdsManager::kGestureWindowSeconds + 0.5f);
    Hold(AdsManager::kGestureFingers, AdsManager::kGestureHoldSeconds + 1);
    EXPECT_FALSE(AdConstants::IsDebugBuild()) << "after the window";

    // Switching the object off and on is a new activation; if it opened a window of its own, the
    // hold below would turn debug mode on.
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    Hold(AdsManager::kGestureFingers, AdsManager::kGestureHoldSeconds + 1);
    EXPECT_FALSE(AdConstants::IsDebugBuild()) << "not the first activation";
}
#endif

}  // namespace
