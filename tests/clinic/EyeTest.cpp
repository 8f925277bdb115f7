/*
 * Checks where the pupil stands as tools move and steps open and close. The fixture starts a level
 * of three steps, a test moves a tool and lets one frame run, and the pupil's world position is
 * compared with its resting point plus a small offset. Steps are moved on through the GameManager,
 * because the look depends on which step is open and whether its tool can be dragged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "game/clinic/Eye.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "tests/clinic/ClinicLevelFixture.h"

namespace {

using clinic_testing::ClinicLevelFixture;
using engine::Vec3;

constexpr Vec3 kRest{100, 200, 0};

// A pupil on the patient; a level of a dragged brush step, then a tapped black tooth (no drag
// handler), then a dragged sucker step.
class EyeTest : public ClinicLevelFixture {
protected:
    void SetUp() override {
        ClinicLevelFixture::SetUp();
        pupil = characters[0]->FindChild("Eye");  // not the last child: that is the face
        pupil->transform().SetPosition(kRest);
        pupil->AddComponent<Eye>();
        SetTask(4, {{"Brush"}});
        SetTask(5, {{"UpperBlackTeeth", false, false}});
        SetTask(11, {{"sucker"}});
        // The fixture gives tapped tools a drag handler too, merely disabled, so it has to be
        // removed to get a step whose tool has none.
        engine::Component::Destroy(Tool("UpperBlackTeeth").GetComponent<GameManagerDragHandler>());
        StartLevel({4, 5, 11});
    }
    Vec3 Pupil() const { return pupil->transform().position(); }
    void PutTool(const std::string& name, Vec3 at) {
        Tool(name).transform().SetPosition(at);
        Frames(1);
    }

    engine::GameObject* pupil = nullptr;
};

testing::AssertionResult At(Vec3 got, Vec3 want) {
    if (std::abs(got.x - want.x) < 1e-3f && std::abs(got.y - want.y) < 1e-3f && got.z == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pupil is at (" << got.x << ", " << got.y << ", " << got.z
                                       << "), not at (" << want.x << ", " << want.y << ", 0)";
}

// The direction is taken from where the pupil stands, but the offset is added to its resting
// point. In the second placing the tool is (-300, -400) from the pupil, 500 away, so the look is
// 0.2 * (-0.6, -0.8) = (-0.12, -0.16) from kRest.
TEST_F(EyeTest, LooksAFifthOfAUnitTowardTheToolThatCanBeDragged) {
    PutTool("Brush", kRest + Vec3{300, 0, 0});
    EXPECT_TRUE(At(Pupil(), kRest + Vec3{0.2f, 0, 0}));
    PutTool("Brush", kRest + Vec3{0.2f - 300, -400, 0});  // from where the pupil looks now
    EXPECT_TRUE(At(Pupil(), kRest + Vec3{-0.12f, -0.16f, 0}));
}

TEST_F(EyeTest, KeepsItsLastLookWhileTheStepsToolCannotBeDraggedAndRestsForATappedTool) {
    PutTool("Brush", kRest + Vec3{0, 50, 0});
    FinishStep(true);  // through the 0.5 s between the steps: the brush's handler is off
    EXPECT_TRUE(At(Pupil(), kRest)) << "a tapped tool without a drag handler: at rest";
    manager->toolTaskCompleted(true);
    manager->taskCompleted();
    Frames(1);
    EXPECT_TRUE(At(Pupil(), kRest));
    Seconds(GameManager::kNextToolDelay);
    PutTool("sucker", kRest + Vec3{0, -50, 0});
    EXPECT_TRUE(At(Pupil(), kRest + Vec3{0, -0.2f, 0}));
    manager->toolTaskCompleted(true);
    PutTool("sucker", kRest + Vec3{50, 0, 0});
    EXPECT_TRUE(At(Pupil(), kRest + Vec3{0, -0.2f, 0})) << "the sucker is off: the pupil keeps its last look";
}

TEST_F(EyeTest, RestsWhenTheStepsRunOut) {
    PutTool("Brush", kRest + Vec3{0, 50, 0});
    // Three finished steps leave CurruntTool at 3, one past the last index, so there is no tool to
    // look at.
    for (int step = 0; step < 3; ++step)
        FinishStep(true);
    EXPECT_EQ(manager->CurruntTool, 3);
    EXPECT_TRUE(At(Pupil(), kRest));
}

}  // namespace
