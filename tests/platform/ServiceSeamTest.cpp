/*
 * Checks that the game's calls to Network and AppMetrica go to whichever service was plugged in
 * with Use, and that the desktop's own services answer again afterwards. Two ways back are
 * covered: a new engine, and the end of the fake's life.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppMetrica.h"
#include "platform/DesktopAppMetrica.h"
#include "platform/Network.h"
#include "platform/RecordingAppMetrica.h"
#include "platform/RecordingNetwork.h"
#include "tests/support/EngineTest.h"

namespace {

using Services = testing_support::EngineTest;

TEST_F(Services, TheGamesCallsReachThePluggedInServiceAndANewEngineHasTheDesktopStandInsAgain) {
    EXPECT_TRUE(platform::Network::IsReachable()) << "the desktop is online";
    platform::RecordingNetwork network(false);
    platform::NetworkService::Use(&network);
    platform::RecordingAppMetrica analytics;
    platform::AppMetricaService::Use(&analytics);

    EXPECT_FALSE(platform::Network::IsReachable());
    // The question asked before the fake was plugged in went to the desktop, so the fake counts
    // one.
    EXPECT_EQ(network.asked(), 1);
    platform::AppMetrica::ReportError("Level Complete:", "Level Complete Clinic Scene");
    platform::AppMetrica::ReportEvent("Placements", "{}");
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"ReportError Level Complete: | Level Complete Clinic Scene",
                                                         "ReportEvent Placements | {}"}));
    EXPECT_FALSE(std::filesystem::exists(platform::DesktopAppMetrica::ReportFile())) << "the desktop wrote nothing";

    // Both fakes are still alive here, so it is the restart that unplugs them and not their
    // destruction.
    RestartEngine();
    EXPECT_TRUE(platform::Network::IsReachable());
    platform::AppMetrica::ReportError("after", "the restart");
    EXPECT_TRUE(std::filesystem::exists(platform::DesktopAppMetrica::ReportFile()));
}

TEST_F(Services, AFakeThatGoesAwayHandsBackToTheDesktopStandIn) {
    {
        // Nothing unplugs this fake by hand: its destruction at the closing brace must do so, or
        // the next question would reach a dead object.
        platform::RecordingNetwork offline(false);
        platform::NetworkService::Use(&offline);
        EXPECT_FALSE(platform::Network::IsReachable());
    }
    EXPECT_TRUE(platform::Network::IsReachable());
}

}  // namespace
