/*
 * Loads each listed scene into a fresh engine fixture and fails if a captured log line speaks of a
 * "required reference". The check goes by the wording of the log, so the two have to change
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "tests/support/EngineTest.h"

namespace {

// Every scene the game and its scenarios play sets each reference its components require, so no
// component of theirs is switched off when the scene starts.
class CommittedScene : public testing_support::EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommittedScene, StartsWithEveryRequiredReferenceSet) {
    // The path starts at the source folder given by the build, so the working directory of the
    // test does not matter.
    engine().LoadSceneNow(std::string(DENTIST_SOURCE_DIR "/") + GetParam());
    for (const auto& line : engine::Log::Captured())
        EXPECT_EQ(line.text.find("required reference"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Scenes, CommittedScene,
                         ::testing::Values("content/scenes/Splash.json", "content/scenes/MainScene.json",
                                           "content/scenes/Selection.json", "content/scenes/ToolAssambly.json",
                                           "content/scenes/ClinicScene.json", "content/scenes/PaintDemo.json",
                                           "content/scenes/Empty.json", "tests/scenarios/scenes/ConsentSplash.json",
                                           "tests/scenarios/scenes/TapButton.json"),
                         [](const auto& info) {
                             // Turns "content/scenes/Splash.json" into "Splash", since a test name
                             // may not hold slashes or dots. Names must also be unique, so two
                             // scenes with the same file name cannot both be listed.
                             std::string name = info.param;
                             name = name.substr(name.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
