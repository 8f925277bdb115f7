/*
 * Checks the static queries of AdConstants: flags kept in the preferences, reachability asked of
 * the plugged-in network service, and the test ad unit chosen for a format. Where a value has to
 * last, the test reloads the preferences before looking at it again.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "game/ads/AdConstants.h"
#include "platform/RecordingNetwork.h"
#include "tests/support/EngineTest.h"

namespace {

using AdConstantsTest = testing_support::EngineTest;

TEST_F(AdConstantsTest, AppOpenAfterwardsIsFalseOnlyOnTheVeryFirstQuery) {
    EXPECT_FALSE(AdConstants::ShowAppOpenAfterwards());
    // The first query stores the 1 itself, so merely asking changes the next answer, even within
    // one run.
    EXPECT_EQ(engine::Preferences::GetInt("ShowAppOpen", 0), 1);
    EXPECT_TRUE(AdConstants::ShowAppOpenAfterwards());
    EXPECT_TRUE(AdConstants::ShowAppOpenAfterwards());
}

TEST_F(AdConstantsTest, PolicyAcceptanceIsSavedAtOnce) {
    EXPECT_FALSE(AdConstants::PolicyAccepted());
    AdConstants::AcceptPolicy();
    // Without the reload the flag could be true in memory only and the test would still pass.
    engine::Preferences::Reload();
    EXPECT_TRUE(AdConstants::PolicyAccepted());
    EXPECT_EQ(engine::Preferences::GetInt("PrivacyPolicy"), 1);
}

TEST_F(AdConstantsTest, InternetAvailableFollowsThePhonesReachability) {
    platform::RecordingNetwork network(false);
    platform::NetworkService::Use(&network);
    EXPECT_FALSE(AdConstants::InternetAvailable());
    network.SetReachable(true);
    EXPECT_TRUE(AdConstants::InternetAvailable());
}

#ifdef NDEBUG
TEST_F(AdConstantsTest, DebugModeSwitchedOnInAReleaseBuildLastsAndIsNotSwitchedTwice) {
    EXPECT_FALSE(AdConstants::IsDebugBuild());
    AdConstants::SwitchToDebugMode();
    EXPECT_TRUE(AdConstants::IsDebugBuild());
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("DevMode"), 1);

    // The count runs over the whole captured log, so a second switch that announced itself again
    // would give 2.
    AdConstants::SwitchToDebugMode();
    int toasts = 0;
    for (const auto& line : engine::Log::Captured()) toasts += line.text == "Toast: Debug Mode Enabled";
    EXPECT_EQ(toasts, 1);
}
#endif

struct TestIdCase {
    AdFormat format;
    const char* id;  // nullptr: none
};

class AdmobTestIdTest : public ::testing::TestWithParam<TestIdCase> {};

TEST_P(AdmobTestIdTest, GooglesSampleUnitPerFormat) {
    const auto& c = GetParam();
    const auto id = AdConstants::GetAdmobTestID(c.format);
    // A null id in the table means that the optional must come back empty.
    if (c.id)
        EXPECT_EQ(id, c.id);
    else
        EXPECT_FALSE(id.has_value());
}

// Banner and MREC share one unit. The cast 99 checks that a format value without an id gives none.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdmobTestIdTest,
    ::testing::Values(TestIdCase{AdFormat::Banner, "ca-app-pub-3940256099942544/6300978111"},
                      TestIdCase{AdFormat::MREC, "ca-app-pub-3940256099942544/6300978111"},
                      TestIdCase{AdFormat::Interstitial, "ca-app-pub-3940256099942544/1033173712"},
                      TestIdCase{AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917"},
                      TestIdCase{AdFormat::AppOpen, "ca-app-pub-3940256099942544/9257395921"},
                      TestIdCase{AdFormat::NativeAd, "ca-app-pub-3940256099942544/2247696110"},
                      TestIdCase{AdFormat::RewardedInt, nullptr}, TestIdCase{static_cast<AdFormat>(99), nullptr}));

}  // namespace
