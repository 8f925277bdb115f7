/*
 * Checks the loading overlay through game time: its wait runs from activation, a scene that can't
 * be loaded closes it instead of leaving it up, and the same overlay can then be shown again with
 * another scene.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/frontend/Loading.h"
#include "tests/support/EngineTest.h"

namespace {

using LoadingTest = testing_support::EngineTest;

TEST_F(LoadingTest, LoadsItsSceneThreeSecondsAfterItsFirstActivation) {
    auto& overlay = Make("Loading");
    overlay.SetActive(false);
    overlay.AddComponent<Loading>().sceneToLoad = "Empty";
    // This second passes while the overlay is inactive and must not count: if it did, the scene
    // would load 2 s after activation, before the 2.9 s check.
    Seconds(1);
    overlay.SetActive(true);
    Seconds(2.9f);
    EXPECT_TRUE(engine().loadedScenes().empty());
    Seconds(0.2f);
    ASSERT_EQ(engine().loadedScenes().size(), 1u);
    EXPECT_EQ(engine().activeScene().name, "Empty");
}

TEST_F(LoadingTest, SceneThatCannotBeLoadedIsReportedAndTheOverlayClosesToBeShownAgain) {
    auto& overlay = Make("Loading");
    auto& loading = overlay.AddComponent<Loading>();
    loading.sceneToLoad = "Attic";
    const std::string here = engine().activeScene().name;
    Seconds(3.1f);
    EXPECT_TRUE(engine::Log::Contains("Scene 'Attic' is not in the build list"));
    EXPECT_TRUE(engine::Log::Contains("the scene 'Attic' could not be loaded; the overlay closes"));
    EXPECT_FALSE(overlay.activeSelf()) << "the overlay does not cover the game for ever";
    EXPECT_EQ(engine().activeScene().name, here);

    loading.sceneToLoad = "Empty";
    // Activation starts a fresh 3 s wait on the same component, with the new scene name.
    overlay.SetActive(true);
    Seconds(3.1f);
    EXPECT_EQ(engine().activeScene().name, "Empty") << "shown again, the overlay loads its scene";
}

}  // namespace
