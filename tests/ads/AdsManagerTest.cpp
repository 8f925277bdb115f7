#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/consent_analytics/ConsentManager.h"
#include "platform/Browser.h"
#include "platform/DesktopAppMetrica.h"
#include "platform/DeviceMemory.h"
#include "platform/GameAnalytics.h"
#include "platform/RecordingNetwork.h"
#include "tests/ads/AdsScene.h"
#include "tests/support/AnalyticsLines.h"

namespace {

using ads_testing::AdsScene;
using AdmobKind = platform::AdmobSdk::Kind;
using MaxKind = platform::MaxSdk::Kind;
using Toast = std::pair<std::string, bool>;

class AdsManagerTest : public AdsScene {};

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsTimers) {
    // A value that is easy to recognise: if the second manager reset the shared state on its way
    // out, the 42 would be gone.
    manager->InterstitialTimer = 42;
    const engine::Ref<AdsManager> later(&Make("Later Ads Manager").AddComponent<AdsManager>());
    Frames(2);
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(manager->InterstitialTimer, 42);
    EXPECT_EQ(later.get(), nullptr);
}

// Outside debug mode the manager switches the log off; a broken file is still reported.
TEST_F(AdsManagerTest, OutsideDebugModeTheLogDropsOrdinaryLinesButKeepsFaults) {
    ASSERT_FALSE(AdConstants::IsDebugBuild());
    EXPECT_FALSE(engine::Log::IsEnabled());
    engine::Log::Info("an ordinary line");
    // The file is spoilt on disk first, and only the reload reads it; the fault must then reach
    // the log although ordinary lines are dropped.
    std::ofstream(engine::Preferences::FilePath()) << "{ not json";
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Log::Contains("an ordinary line"));
    EXPECT_TRUE(engine::Log::Contains("is broken")) << "the broken preferences file is reported";
}

TEST_F(AdsManagerTest, PacedInterstitialsWaitForTheInterstitialTimer) {
    StartAdmob();
    manager->ShowInterstitial("TestAds");
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Interstitial);
    CloseShownAd(true);
    // Waits until the next ad is loaded, so that the timer is the only thing that can refuse it
    // below.
    ASSERT_TRUE(FramesUntil([&] { return admob->HasInterstitial(false); }));

    const float delay = static_cast<float>(AdsRemoteSettings::Instance().NextInterstitialDelay);
    // The timer holds the game time from which a paced interstitial may show again, not the
    // seconds left.
    EXPECT_LT(engine::Time::time(), manager->InterstitialTimer);
    manager->ShowInterstitial("TestAds");
    EXPECT_FALSE(AnyAdShown()) << "a second interstitial within " << delay << " s";

    // The delay began when the first ad was shown or closed, so waiting its full length again
    // surely ends it.
    Seconds(delay);
    manager->ShowInterstitial("TestAds");
    EXPECT_EQ(admobSdk().ShownKind(), AdmobKind::Interstitial);
}

TEST_F(AdsManagerTest, AppLovinIsAskedFirstAndAdmobIsTheFallback) {
    StartBoth();
    manager->ShowInterstitial("TestAds");
    EXPECT_EQ(maxSdk().ShownKind(), MaxKind::Interstitial);
    // The AdMob side stays empty: the fallback is not shown on top of the first network's ad.
    EXPECT_FALSE(admobSdk().ShownKind());
}

TEST_F(AdsManagerTest, RewardedWithoutNetworkShowsTheToastAndNeverRewards) {
    StartAdmob();
    // The network goes only after AdMob was started, so the refusal comes from being offline and
    // not from AdMob never having run.
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    int rewards = 0;
    manager->ShowRewarded([&] { ++rewards; }, "TestAds_Count");
    Frames(5);
    EXPECT_FALSE(AnyAdShown());
    EXPECT_EQ(rewards, 0);
    ASSERT_EQ(bridge.toasts.size(), 1u);
    EXPECT_EQ(bridge.toasts[0], Toast("Sorry, No Internet Connection!", true));
}

// Rewarded ads on either network: the reward is granted once when watched to the end, never when
// closed early, and the next ad of the kind is loaded.
struct RewardCase {
    bool bothNetworks;
    bool watchedToEnd;
    // How many times the reward callback must have run.
    int rewards;
};

class RewardedFlowTest : public AdsScene, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedFlowTest, RewardOnceWhenWatchedNoneWhenClosedEarly) {
    const auto& c = GetParam();
    c.bothNetworks ? StartBoth() : StartAdmob();
    int rewards = 0;
    manager->ShowRewarded([&] { ++rewards; }, "TestAds_Count");
    ASSERT_TRUE(AnyAdShown());
    CloseShownAd(c.watchedToEnd);
    // Time for a late or second reward to arrive, so that a doubled grant would be counted too.
    Frames(5);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_TRUE(FramesUntil([&] { return manager->HasRewarded(); })) << "the next rewarded ad is loaded";
}

INSTANTIATE_TEST_SUITE_P(Networks, RewardedFlowTest,
                         ::testing::Values(RewardCase{false, true, 1}, RewardCase{false, false, 0},
                                           RewardCase{true, true, 1}, RewardCase{true, false, 0}));

TEST_F(AdsManagerTest, RewardedFallsBackToAnInterstitialThatIgnoresThePacingAndRewardsOnClose) {
    StandIns(R"({"ads": {"fillRate": 1.0}})");
    StartAdmob();
    // No rewarded ad is ready: the loaded one is gone, the next load not yet answered.
    admobSdk().Destroy(*admob->rewardedAd);
    // Moves the interstitial timer ahead, so a paced interstitial would be refused now. That one
    // shows all the same proves that the fallback goes round the pacing.
    manager->ExtendInterstitialTime();
    int rewards = 0;
    manager->ShowRewarded([&] { ++rewards; }, "TestAds_Count");
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Interstitial);
    // Closed with false, and the reward still comes: for an interstitial standing in for a
    // rewarded ad, closing it is enough.
    CloseShownAd(false);
    Frames(5);
    EXPECT_EQ(rewards, 1) << "an interstitial closed in place of a rewarded ad grants the reward";
}

TEST_F(AdsManagerTest, NoAppOpenAdWithinItsQuietPeriodAfterAFullScreenAd) {
    StartAdmob();
    // Without a loaded app-open ad the quiet period below would pass the test for the wrong
    // reason.
    ASSERT_TRUE(admob->appOpenAd);
    manager->ShowInterstitial("TestAds");
    CloseShownAd(true);
    // Coming back to the foreground is what brings up an app-open ad; here it happens right after
    // the interstitial closed.
    admobSdk().NotifyAppState(platform::AdmobSdk::AppState::Foreground);
    Frames(3);
    EXPECT_FALSE(AnyAdShown()) << "back within 5 s of an interstitial";

    Seconds(static_cast<float>(manager->NextAppOpenDelay));
    admobSdk().NotifyAppState(platform::AdmobSdk::AppState::Foreground);
    Frames(3);
    EXPECT_EQ(admobSdk().ShownKind(), AdmobKind::AppOpen);
}

TEST_F(AdsManagerTest, FamilyModeNeverRequestsNorShowsAppOpenAds) {
    manager->IsForFamily = true;
    StartAdmob();
    // Long enough to be past any quiet period at the start, so only family mode can hold the ad
    // back. Both ways to show one are then tried: the return to the foreground and the direct
    // call.
    Seconds(10);
    admobSdk().NotifyAppState(platform::AdmobSdk::AppState::Foreground);
    manager->ShowAppOpen();
    Frames(3);
    EXPECT_FALSE(AnyAdShown());
    // Looks at every request since the start, because loading such an ad is ruled out as well as
    // showing it.
    for (const auto& request : admobSdk().Requests()) EXPECT_NE(request.kind, AdmobKind::AppOpen);
}

TEST_F(AdsManagerTest, RequestsAreNonPersonalizedWhenConsentSaysSo) {
    ConsentManager::isPersonalized = false;
    StartAdmob();
    // Adds the rectangle's request to those made at start, so that views are covered along with
    // full-screen ads.
    manager->ShowMREC();
    Frames(2);
    const auto requests = admobSdk().Requests();
    ASSERT_FALSE(requests.empty());
    // The extra "npa" set to "1" asks Google for non-personalized ads. at() throws if the key is
    // missing, so a request without it fails too.
    for (const auto& request : requests) EXPECT_EQ(request.request.extras.at("npa"), "1");
}

TEST_F(AdsManagerTest, TestModeUsesGooglesTestUnitsTheBannerOneForTheRectangle) {
    ConsentManager::isPersonalized = true;
    manager->TestAds = true;
    StartAdmob();
    manager->ShowMREC();
    manager->ShowBanner();
    Frames(2);
    // Keeps the last unit requested for each kind. A kind that was never requested reads as an
    // empty string below and fails the comparison.
    std::map<AdmobKind, std::string> units;
    for (const auto& request : admobSdk().Requests()) {
        units[request.kind] = request.adUnit;
        EXPECT_EQ(request.request.extras.at("npa"), "0");
    }
    EXPECT_EQ(units[AdmobKind::Mrec], "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(units[AdmobKind::Banner], "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(units[AdmobKind::Interstitial], "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(units[AdmobKind::Rewarded], "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(units[AdmobKind::AppOpen], "ca-app-pub-3940256099942544/9257395921");
}

TEST_F(AdsManagerTest, ABannerThatLoadsAfterItWasHiddenIsDestroyedOnArrival) {
    StartAdmob();
    manager->ShowBanner();
    // Hidden in the same frame it was asked for, so the load is still on its way; the rectangle
    // below goes through the same.
    manager->HideBanner();
    manager->ShowMREC();
    manager->HideMREC();
    Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);
    EXPECT_TRUE(admobSdk().VisibleViews().empty());
    // The hide must not stick: a later show loads and displays the banner as usual.
    manager->ShowBanner();
    Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);
    EXPECT_EQ(admobSdk().VisibleViews(), std::vector<AdmobKind>{AdmobKind::Banner});
}

TEST_F(AdsManagerTest, RepositioningTheBannerElsewhereTakesItOffUntilTheNextShow) {
    StartAdmob();
    manager->ShowBanner();
    Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);
    manager->RepositionBanner(manager->BannerPos, manager->BannerSize);
    EXPECT_TRUE(admob->bannerView) << "the same place and width change nothing";
    // A new place or width removes the view at once but does not build another; that waits for
    // ShowBanner.
    manager->RepositionBanner(AdsManager::kTop, BannerWidth::Half);
    EXPECT_FALSE(admob->bannerView);
    // The status records that a banner is wanted, not that one exists, so it stays true while the
    // view is gone.
    EXPECT_TRUE(manager->BannerStatus);
    manager->ShowBanner();
    EXPECT_TRUE(admob->bannerView);
}

TEST_F(AdsManagerTest, VisitingThePrivacyPolicyOpensTheAddressOrTellsItIsMissing) {
    manager->VisitPrivacyPolicy();
    ASSERT_EQ(bridge.toasts.size(), 1u);
    EXPECT_EQ(bridge.toasts[0], Toast("PrivacyPolicy is missing!", false));
    manager->PrivacyPolicy = "https://example.com/privacy";
    manager->VisitPrivacyPolicy();
    EXPECT_EQ(platform::Browser::Opened(), std::vector<std::string>{"https://example.com/privacy"});
    // Opening the page sends the player out of the game, so the app-open timer is moved ahead and
    // the return does not bring up an ad.
    EXPECT_GT(manager->AppOpenTimer, engine::Time::time());
    manager->PrivacyPolicy = "file:///data/app/preferences.json";
    manager->VisitPrivacyPolicy();
    // The size is still 1 from the address before: the file address was turned away.
    EXPECT_EQ(platform::Browser::Opened().size(), 1u) << "only web addresses open";
}

// Device memory in GB with one decimal, never below the true value, and its class of whole GB.
struct MemoryCase {
    int megabytes;
    float ram;
    bool applovinStarts;
};

class MemoryRuleTest : public AdsScene, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryRuleTest, AppLovinStartsOnlyAboveTwoGigabytes) {
    const auto& c = GetParam();
    StandIns(R"({"consent": {"region": "other"}})");
    platform::DeviceMemory::SetSystemMemorySize(c.megabytes);
    EXPECT_FLOAT_EQ(manager->Ram(), c.ram);
    manager->Initialize_AdNetworks();
    // The manager sets this callback late in start-up, so the test uses it as the sign that the
    // networks were dealt with. The frames after it give AppLovin time to start, or to show that
    // it does not.
    ASSERT_TRUE(FramesUntil([&] { return AdsManager::Instance()->OnMaxBannerLoaded != nullptr; }));
    Frames(kSdkFrames);
    EXPECT_TRUE(admob->isInitialized);
    EXPECT_EQ(applovin->isInitialized, c.applovinStarts);
}

// Megabytes are divided by 1024 and rounded up to one decimal: 2100 gives 2.05 and so 2.1, which
// is above 2, while 2048 gives exactly 2.0 and 2000 gives 1.95, rounded up to 2.0, so both stay
// without AppLovin.
INSTANTIATE_TEST_SUITE_P(Devices, MemoryRuleTest,
                         ::testing::Values(MemoryCase{3800, 3.8f, true}, MemoryCase{2000, 2.0f, false},
                                           MemoryCase{2048, 2.0f, false}, MemoryCase{2100, 2.1f, true},
                                           MemoryCase{12288, 12.0f, true}));

// The end of start-up tells GameAnalytics the device's class of whole GB (at most 8) and the
// consent service's status by name, and in the EEA tells AppMetrica whether the player consented.
struct DeviceReportCase {
    int megabytes;
    bool eea;
    bool personalized;
    const char* memoryClass;
    const char* consentEvent;  // the "Extras" event's text; nullptr: none is sent
};

class DeviceReportTest : public AdsScene, public ::testing::WithParamInterface<DeviceReportCase> {
protected:
    // Returns the value of the last line with that report name, or "(none)" if there is none, so a
    // missing report cannot be mistaken for an empty value.
    static std::string Dimension(const char* report) {
        std::string value = "(none)";
        for (const auto& line : testing_support::JsonLines(platform::GameAnalytics::ReportFile()))
            if (line["report"] == report) value = line["value"];
        return value;
    }
};

TEST_P(DeviceReportTest, MemoryClassConsentStatusAndTheEeaAnswer) {
    const auto& c = GetParam();
    platform::DeviceMemory::SetSystemMemorySize(c.megabytes);
    ConsentManager::isEurArea = c.eea;
    ConsentManager::isPersonalized = c.personalized;
    // Called directly, without start-up, so no consent was gathered and the two flags set above
    // are all it has to go on.
    manager->ReportDeviceInfo();
    Frames(1);
    EXPECT_EQ(Dimension("customDimension01"), c.memoryClass);
    EXPECT_EQ(Dimension("customDimension02"), "Unknown") << "no consent gathered yet";
    std::vector<std::string> extras;
    for (const auto& line : testing_support::JsonLines(platform::DesktopAppMetrica::ReportFile()))
        if (line["report"] == "event" && line["name"] == "Extras") extras.push_back(line["json"]);
    if (c.consentEvent)
        EXPECT_EQ(extras, std::vector<std::string>{c.consentEvent});
    else
        EXPECT_TRUE(extras.empty());
}

// The class rounds the memory up to whole GB: 3800 MB is 3.8 and becomes 4GB, 2100 MB is 2.1 and
// becomes 3GB, and 12288 MB would be 12 but is held at 8GB. The first two rows lie outside the EEA
// and send no event, whatever the player chose.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceReportTest,
                         ::testing::Values(DeviceReportCase{12288, false, true, "8GB", nullptr},
                                           DeviceReportCase{2000, false, false, "2GB", nullptr},
                                           DeviceReportCase{3800, true, true, "4GB", R"({"Consent":"Accepted"})"},
                                           DeviceReportCase{2100, true, false, "3GB", R"({"Consent":"Denied"})"}));

TEST_F(AdsManagerTest, SmallDevicesStartAppLovinWhenTheSettingsAllowIt) {
    StandIns(R"({"consent": {"region": "other"}})");
    platform::DeviceMemory::SetSystemMemorySize(2000);
    // With 2000 MB AppLovin would stay off, as MemoryRuleTest shows; the saved setting must be in
    // place before start-up reads it.
    AdsRemoteSettings::Instance().Save(R"({"ShowMediationOn2GB": true})");
    manager->Initialize_AdNetworks();
    ASSERT_TRUE(FramesUntil([&] { return manager->OnMaxBannerLoaded != nullptr; }));
    Frames(kSdkFrames);
    EXPECT_TRUE(applovin->isInitialized);
}

TEST_F(AdsManagerTest, StartUpWaitsForTheNetworkAndStartsNothingBefore) {
    StandIns(R"({"consent": {"region": "other"}})");
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    manager->Initialize_AdNetworks();
    // Half a minute offline must leave start-up waiting rather than given up: it goes on by itself
    // once the network is there, without a second call.
    Seconds(30);
    EXPECT_TRUE(admobSdk().Requests().empty());
    EXPECT_FALSE(admob->isInitialized);
    phoneNetwork.SetReachable(true);
    ASSERT_TRUE(FramesUntil([&] { return manager->OnMaxBannerLoaded != nullptr; }));
    EXPECT_TRUE(admob->isInitialized);
    // Start-up also asks for the banner itself; the test never calls ShowBanner.
    EXPECT_TRUE(manager->BannerStatus);
}

}  // namespace
