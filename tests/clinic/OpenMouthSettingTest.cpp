/*
 * Builds a small hierarchy holding three bodies and checks that OpenMouthSetting gathers them into
 * RB, has their simulation off after one frame and switches it on again once kHoldSeconds have
 * passed.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/clinic/OpenMouthSetting.h"
#include "tests/support/EngineTest.h"

namespace {

using OpenMouthSettingTest = testing_support::EngineTest;

TEST_F(OpenMouthSettingTest, HoldsTheBodiesOfItsHierarchyStillForTheFirstSecond) {
    engine::GameObject& mouth = Make("OpenMouth");
    auto& own = mouth.AddComponent<engine::Rigidbody2D>();
    engine::GameObject& row = Make("UpperTeeth", &mouth);
    auto& tooth = Make("UpperBlackTeeth", &row).AddComponent<engine::Rigidbody2D>();
    auto& other = Make("Braces", &mouth).AddComponent<engine::Rigidbody2D>();
    auto& setting = mouth.AddComponent<OpenMouthSetting>();
    Frames(1);

    ASSERT_EQ(setting.RB.size(), 3u);
    EXPECT_EQ(setting.RB[0].get(), &own);
    EXPECT_EQ(setting.RB[1].get(), &tooth) << "each child's subtree, depth first";
    EXPECT_EQ(setting.RB[2].get(), &other);
    for (auto* body : {&own, &tooth, &other})
        EXPECT_FALSE(body->simulated);
    // Stops 0.05 s short of the hold and then runs the rest, which pins the release to a narrow
    // window instead of only showing that it came at some point.
    Seconds(OpenMouthSetting::kHoldSeconds - 0.05f);
    EXPECT_FALSE(tooth.simulated);
    Seconds(0.05f);
    for (auto* body : {&own, &tooth, &other})
        EXPECT_TRUE(body->simulated);
}

}  // namespace
