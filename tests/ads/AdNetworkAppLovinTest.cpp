#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "game/consent_analytics/ConsentManager.h"
#include "tests/ads/AdsScene.h"

namespace {

using ads_testing::AdsScene;
using MaxKind = platform::MaxSdk::Kind;

struct DelayCase {
    int failures;
    float seconds;
};

class RetryDelayTest : public ::testing::TestWithParam<DelayCase> {};

// The delay is two to the power of the failures, with the exponent held at 6: three failures give
// 8 s, six give 64 s, and forty still give 64 s.
TEST_P(RetryDelayTest, DoublesUpToSixtyFourSeconds) {
    EXPECT_FLOAT_EQ(AdNetworkAppLovin::RetryDelay(GetParam().failures), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Failures, RetryDelayTest,
                         ::testing::Values(DelayCase{1, 2}, DelayCase{2, 4}, DelayCase{3, 8}, DelayCase{4, 16},
                                           DelayCase{5, 32}, DelayCase{6, 64}, DelayCase{7, 64}, DelayCase{40, 64}));

class AppLovinTest : public AdsScene {
protected:
    // Game time of each interstitial load asked of the SDK, over `seconds`.
    std::vector<float> InterstitialLoadTimes(float seconds) {
        std::vector<float> times;
        size_t seen = 0;
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            // The list of loads keeps growing, so `seen` marks how far it was read. A load is
            // stamped with the time of the frame that first finds it, exact to about a frame.
            const auto loads = maxSdk().Loads();
            for (; seen < loads.size(); ++seen)
                if (loads[seen].kind == MaxKind::Interstitial) times.push_back(engine::Time::time());
            Frames(1);
        }
        return times;
    }
};

TEST_F(AppLovinTest, FailedLoadsAreRetriedAfterDoublingDelaysAndAReadyAdStartsThemAgain) {
    StandIns(R"({"ads": {"fails": true}})");
    applovin->Initialize();
    // The seven waits below add up to 190 s, so 260 s leaves room for the load answers between
    // them.
    const auto times = InterstitialLoadTimes(260);
    // Each failure arrives one load's answer after its request; the retry follows after the delay.
    const float answer = platform::DesktopMaxSdk::kLoadFrames * engine::Engine::kFrameSeconds;
    const std::vector<float> delays{2, 4, 8, 16, 32, 64, 64};
    // Seven gaps need eight load times; stopping here also keeps times[i + 1] within the vector.
    ASSERT_GE(times.size(), delays.size() + 1);
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(times[i + 1] - times[i], answer + delays[i], 3 * engine::Engine::kFrameSeconds) << "retry " << i + 1;

    // The retries are still running, so the next one succeeds without a new Initialize. The
    // attempt count then returns to 0, and a later failure would wait 2 s again.
    StandIns(R"({"ads": {"fails": false}})");
    ASSERT_TRUE(FramesUntil([&] { return applovin->HasInterstitial(false); }));
    EXPECT_EQ(applovin->interAttempt, 0);
}

TEST_F(AppLovinTest, PrivacyAndTestSettingsReachTheSdkBeforeItStarts) {
    ConsentManager::isPersonalized = true;
    manager->TestAds = true;
    manager->IsForFamily = true;
    applovin->Initialize();
    const auto settings = maxSdk().settings();
    EXPECT_EQ(settings.testDeviceIds, std::vector<std::string>{"test-advertising-id"});
    EXPECT_TRUE(settings.ageRestricted);
    EXPECT_TRUE(settings.hasUserConsent);
    EXPECT_EQ(settings.sdkKey, "max-key");
}

// No frame runs between the show and the hide, so the banner's load cannot have been answered yet.
TEST_F(AppLovinTest, HidingTheBannerBeforeItLoadsDestroysItAndTheNextShowMakesANewOne) {
    StartBoth();
    manager->ShowBanner();
    ASSERT_TRUE(applovin->BannerCreated);
    manager->HideBanner();
    EXPECT_FALSE(applovin->BannerCreated);
    EXPECT_FALSE(maxSdk().banner("max-banner"));
    manager->ShowBanner();
    EXPECT_TRUE(maxSdk().banner("max-banner"));
}

struct BannerWidthCase {
    int screenWidth, screenHeight;
    BannerWidth size;
    std::optional<int> width;
};

// AdsScene is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MaxBannerWidthTest : public AdsScene, public ::testing::WithParamInterface<BannerWidthCase> {};

TEST_P(MaxBannerWidthTest, HalfWidthIs320OnlyInLandscape) {
    const auto& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    manager->BannerSize = c.size;
    StartBoth();
    manager->ShowBanner();
    ASSERT_TRUE(maxSdk().banner("max-banner"));
    EXPECT_EQ(maxSdk().banner("max-banner")->width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Screens, MaxBannerWidthTest,
                         ::testing::Values(BannerWidthCase{1920, 1080, BannerWidth::Half, 320},
                                           BannerWidthCase{1080, 1920, BannerWidth::Half, std::nullopt},
                                           BannerWidthCase{1920, 1080, BannerWidth::Full, std::nullopt}));

TEST_F(AppLovinTest, TheMaxBannerTakesThePlaceOfAdmobsOnceLoaded) {
    StandIns(R"({"consent": {"region": "other"}})");
    manager->Initialize_AdNetworks();
    ASSERT_TRUE(FramesUntil([&] { return applovin->BannerLoaded; }));
    // Some frames more let the AdMob banner go after the MAX one has reported itself loaded.
    Frames(3);
    EXPECT_FALSE(admob->bannerView);
    EXPECT_TRUE(maxSdk().banner("max-banner"));
}

}  // namespace
