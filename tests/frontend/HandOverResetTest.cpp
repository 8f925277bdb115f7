/*
 * Checks that restarting the engine puts static game state back to its starting values, so that
 * nothing chosen in one run carries over into the next.
 */
#include <gtest/gtest.h>

#include "game/frontend/SelectionController.h"
#include "game/frontend/ToolAssamblyManager.h"
#include "platform/Network.h"
#include "platform/RecordingNetwork.h"
#include "tests/support/EngineTest.h"

namespace {

using HandOvers = testing_support::EngineTest;

TEST_F(HandOvers, ANewGameStartsWithTheFirstPatientTheFirstLevelAndTheNetworkOn) {
    SelectionController::CharacterNumber = 1;
    ToolAssamblyManager::LevelNumber = 2;
    platform::RecordingNetwork offline(false);
    // Replaces the network with one built as unreachable; the last check holds only if the restart
    // removes it.
    platform::NetworkService::Use(&offline);

    RestartEngine();

    EXPECT_EQ(SelectionController::CharacterNumber, 0);
    EXPECT_EQ(ToolAssamblyManager::LevelNumber, 0);
    EXPECT_TRUE(platform::Network::IsReachable());
}

}  // namespace
