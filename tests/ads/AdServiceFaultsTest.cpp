#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Adjust.h"
#include "platform/DesktopAppMetrica.h"
#include "tests/consent_analytics/FakeConsentSdk.h"
#include "platform/RecordingNetwork.h"
#include "tests/ads/AdsScene.h"
#include "tests/support/AnalyticsLines.h"

namespace {

using ads_testing::AdsScene;
using AdmobKind = platform::AdmobSdk::Kind;
using MaxKind = platform::MaxSdk::Kind;

// The ad SDKs' stand-ins, holding on to the game's listeners so a test can call back as a real SDK
// may: late, for ads that are gone, from threads of its own.
class ListenedAdmobSdk : public platform::DesktopAdmobSdk {
public:
    // The listener stays null until the game starts this SDK, so a test must start the ads before
    // it calls back through it. The pointer is borrowed, not owned.
    void Initialize(Listener* l) override {
        listener = l;
        DesktopAdmobSdk::Initialize(l);
    }
    Listener* listener = nullptr;
};

class ListenedMaxSdk : public platform::DesktopMaxSdk {
public:
    void InitializeSdk(Listener* l) override {
        listener = l;
        DesktopMaxSdk::InitializeSdk(l);
    }
    Listener* listener = nullptr;
};

platform::MaxAdInfo PaidFor(const std::string& adUnit) {
    platform::MaxAdInfo info;
    info.AdUnitIdentifier = adUnit;
    info.NetworkName = "AppLovin";
    info.Revenue = 0.0015;
    return info;
}

// Counts the lines of the whole report file, so a test that has already shown ads takes the number
// before its own step and compares the difference.
size_t RevenueReports() {
    size_t reports = 0;
    for (const auto& line : testing_support::JsonLines(platform::Adjust::ReportFile()))
        reports += line["report"] == "adRevenue";
    return reports;
}

class AdServiceFaults : public AdsScene {
protected:
    void SetUp() override {
        AdsScene::SetUp();
        platform::AdmobSdk::Use(&admobSdk_);
        platform::MaxSdk::Use(&maxSdk_);
        platform::NetworkService::Use(&phoneNetwork_);
    }
    // Five frames beyond the load time leave room for the answer to be handled on the main thread.
    void LoadAnswersDue() { Frames(platform::DesktopAdmobSdk::kLoadFrames + 5); }

    ListenedAdmobSdk admobSdk_;
    ListenedMaxSdk maxSdk_;
    platform::RecordingNetwork phoneNetwork_{true};
    const platform::AdValue paid_{1500, platform::AdValue::PrecisionType::Precise, "USD"};
};

// The network drops after the SDKs asked for their first ads and comes back later, on AdMob alone
// or with AppLovin MAX first in line.
class NetworkDropWhileLoading : public AdServiceFaults, public testing::WithParamInterface<bool> {};

TEST_P(NetworkDropWhileLoading, NoAdWhileOfflineAndTheNextLoadAfterTheNetworkReturnsShows) {
    const bool bothNetworks = GetParam();
    admob->Initialize();
    if (bothNetworks) applovin->Initialize();
    // Long enough for the SDKs to start and ask for their ads, so that the network drops while
    // those loads are still waiting for an answer.
    Frames(platform::DesktopAdmobSdk::kInitFrames + 2);
    phoneNetwork_.SetReachable(false);
    LoadAnswersDue();
    EXPECT_FALSE(manager->HasInterstitial());
    EXPECT_FALSE(manager->HasRewarded());
    manager->ShowInterstitial("TestAds");
    EXPECT_FALSE(AnyAdShown());

    phoneNetwork_.SetReachable(true);
    // Called for its effect, not its result: with true, AdMob is made to ask for the ad again now
    // that the network is back.
    admob->HasInterstitial(true);
    // MAX retries by itself, after doubling waits of at most 64 s.
    ASSERT_TRUE(FramesUntil([&] { return manager->HasInterstitial(); }, 70 * 60));
    manager->ShowInterstitial("TestAds");
    EXPECT_TRUE(AnyAdShown());
    CloseShownAd(true);
    EXPECT_EQ(RevenueReports(), 1u) << "the one shown ad is reported once";
}

INSTANTIATE_TEST_SUITE_P(Networks, NetworkDropWhileLoading, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "BothNetworks" : "AdmobAlone"; });

TEST_F(AdServiceFaults, NetworkDropWhileARewardedAdShowsStillRewardsOnceAndTheNextAdLoadsWhenItReturns) {
    StartAdmob();
    int rewards = 0;
    manager->ShowRewarded([&] { ++rewards; }, "TestAds_Count");
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Rewarded);
    phoneNetwork_.SetReachable(false);
    // The ad was on screen before the network went, so closing it must grant the reward even
    // offline. The load that follows the close is the one that fails.
    CloseShownAd(true);
    LoadAnswersDue();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(admob->HasRewarded(false)) << "the next rewarded ad was asked for offline";

    phoneNetwork_.SetReachable(true);
    // The offline load left nothing ready, so AdMob is asked again before the wait below.
    admob->HasRewarded(true);
    ASSERT_TRUE(FramesUntil([&] { return admob->HasRewarded(false); }));
    manager->ShowRewarded([&] { ++rewards; }, "TestAds_Count");
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Rewarded);
    CloseShownAd(true);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(RevenueReports(), 2u);
}

TEST_F(AdServiceFaults, APaidCallbackAfterItsAdWasDestroyedIsReportedOnce) {
    StartBoth();
    manager->ShowInterstitial("TestAds");
    ASSERT_EQ(maxSdk().ShownKind(), MaxKind::Interstitial);
    CloseShownAd(true);
    // Showing and closing the first ad may already have reported revenue, so only what comes after
    // this point is counted.
    const size_t before = RevenueReports();
    // The closed ads are gone and new ones asked for when the SDKs' paid callbacks come.
    std::thread([&] {
        admobSdk_.listener->OnPaid(AdmobKind::Interstitial, 1, paid_);
        maxSdk_.listener->OnRevenuePaid(MaxKind::Interstitial, "max-interstitial", PaidFor("max-interstitial"));
    }).join();
    // The thread was joined, so both callbacks are in by now; the frames give the main thread its
    // turn to handle them.
    Frames(2);
    // One report for each of the two SDKs.
    EXPECT_EQ(RevenueReports(), before + 2);
}

// An SDK thread calling back at the end of a frame, after the callbacks queued in it were handled.
class CallbackAtTheEndOfTheFrame : public engine::EngineSystem {
public:
    explicit CallbackAtTheEndOfTheFrame(std::function<void()> callback) : callback_(std::move(callback)) {}
    void EndOfFrame() override {
        // The exchange empties callback_ as it starts the thread, so the call happens in one frame
        // only. Joining keeps it inside this EndOfFrame, before the next frame begins.
        if (callback_) std::thread(std::exchange(callback_, nullptr)).join();
    }

private:
    std::function<void()> callback_;
};

TEST_F(AdServiceFaults, APaidCallbackQueuedJustBeforeTheAdsGoIsReportedOnceForItsAdUnit) {
    StartAdmob();
    const size_t before = RevenueReports();
    // The system is added before the manager is destroyed, so its call comes at the end of the
    // very next frame, while the ads are on their way out.
    engine().AddSystem<CallbackAtTheEndOfTheFrame>(
        [&] { admobSdk_.listener->OnPaid(AdmobKind::Rewarded, 1, paid_); });
    engine::GameObject::Destroy(&manager->gameObject());
    Frames(3);
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    ASSERT_EQ(RevenueReports(), before + 1);
    const auto lines = testing_support::JsonLines(platform::DesktopAppMetrica::ReportFile());
    ASSERT_FALSE(lines.empty());
    // The ad unit must still be named, although the manager that held the ids no longer exists
    // when the report is checked.
    EXPECT_EQ(lines.back()["adUnitId"], "admob-rewarded") << lines.back().dump();
}

TEST_F(AdServiceFaults, CallbacksFromManyThreadsAtOnceAreEachHandledOnceOnTheMainThread) {
    StartBoth();
    const size_t before = RevenueReports();
    constexpr int kThreads = 8, kCallsEach = 50;
    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < kThreads; ++t)
        sdkThreads.emplace_back([&] {
            for (int i = 0; i < kCallsEach; ++i) {
                admobSdk_.listener->OnPaid(AdmobKind::Banner, 1, paid_);
                admobSdk_.listener->OnLoadFailed(AdmobKind::Interstitial, 2, {2, "Network error."});
                maxSdk_.listener->OnRevenuePaid(MaxKind::Banner, "max-banner", PaidFor("max-banner"));
                maxSdk_.listener->OnLoadFailed(MaxKind::Rewarded, "max-rewarded");
            }
        });
    // All calls must be finished before the frames run, or the count below could miss some. It
    // also keeps the captured variables alive while the threads use them.
    for (auto& thread : sdkThreads) thread.join();
    Frames(2);
    // Only the paid calls add reports: 2 SDKs times 8 threads times 50 calls make 800. The failed
    // loads sent between them add none.
    EXPECT_EQ(RevenueReports(), before + 2 * kThreads * kCallsEach);
    // The storm held failures for interstitials too; they must not throw away the one already
    // loaded.
    manager->ShowInterstitial("TestAds");
    EXPECT_TRUE(AnyAdShown()) << "the ads loaded before the storm are still there";
}

// The consent service answers only after a minute, with its answer or with an error each time it
// is asked: the ads wait for it, the game does not, and they start once it has answered.
class LateConsent : public AdServiceFaults, public testing::WithParamInterface<bool> {};

TEST_P(LateConsent, TheAdsStartOnlyAfterTheAnswerAndTheGameRunsMeanwhile) {
    using Status = platform::ConsentSdk::ConsentStatus;
    const bool fails = GetParam();
    // The error exists only in the failing run; the other run hands over an empty optional,
    // meaning that the answer came through.
    const auto answer = fails ? std::optional<platform::ConsentSdk::FormError>({1, "The service could not be reached"})
                              : std::nullopt;
    testing_support::FakeConsentSdk consent;
    platform::ConsentSdk::Use(&consent);
    manager->Initialize_AdNetworks();
    const float started = engine::Time::time();
    Seconds(60);
    // One second of slack covers the rounding of summed frame times.
    EXPECT_GE(engine::Time::time() - started, 59.0f);
    ASSERT_TRUE(consent.updatePending());
    EXPECT_FALSE(admob->isInitialized);
    manager->ShowInterstitial("TestAds");
    EXPECT_FALSE(AnyAdShown());

    consent.AnswerUpdate(fails ? Status::Unknown : Status::NotRequired, answer);
    // In the failing run the first error leads to a second request, so a second answer is needed
    // before the ads may start.
    if (fails) {
        ASSERT_TRUE(FramesUntil([&] { return consent.updatePending(); })) << "a failed answer is asked for once more";
        consent.AnswerUpdate(Status::Unknown, answer);
    }
    // Also reached with the status still Unknown after two errors: a consent service that fails
    // delays the ads but does not keep them off.
    ASSERT_TRUE(FramesUntil([&] { return admob->isInitialized && manager->HasInterstitial(); }));
    manager->ShowInterstitial("TestAds");
    EXPECT_TRUE(AnyAdShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, LateConsent, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Failing" : "Answering"; });

TEST_F(AdServiceFaults, AnAdOnScreenWhenTheAdsGoLeavesNoCallbackBehind) {
    StartAdmob();
    manager->ShowInterstitial("TestAds");
    ASSERT_EQ(admobSdk().ShownKind(), AdmobKind::Interstitial);
    engine::GameObject::Destroy(&manager->gameObject());
    Frames(1);
    CloseShownAd(true);
    LoadAnswersDue();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

}  // namespace
