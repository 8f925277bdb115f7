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
    Seconds(1);
    overlay.SetActive(true);
    Seconds(2.9f);
    EXPECT_TRUE(engine().loadedScenes().empty());
    Seconds(0.2f);
    ASSERT_EQ(engine().loadedScenes().size(), 1u);
    EXPECT_EQ(engine().activeScene().name, "Empty");
}

TEST_F(LoadingTest, SceneOutsideTheBuildListIsReportedByName) {
    auto& overlay = Make("Loading");
    overlay.AddComponent<Loading>().sceneToLoad = "Attic";
    Seconds(3.1f);
    EXPECT_TRUE(engine::Log::Contains("Scene 'Attic' is not in the build list"));
}

}  // namespace
