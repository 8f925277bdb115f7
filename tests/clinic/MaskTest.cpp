#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/Mask.h"
#include "tests/clinic/ClinicLevelFixture.h"

namespace {

using clinic_testing::ClinicLevelFixture;
using engine::GameObject;

constexpr size_t kLeftMaskChild = 4, kRightMaskChild = 5;

// Both swellings in the level, each with its mask step and its ice bag step. The masks are on
// (as the mask tool leaves them) and their hints show.
class MaskTest : public ClinicLevelFixture {
protected:
    void SetUp() override {
        ClinicLevelFixture::SetUp();
        for (size_t child : {kLeftMaskChild, kRightMaskChild}) {
            GameObject& mask = *Face(0).GetChild(child);
            mask.AddComponent<engine::Image>();
            mask.AddComponent<Mask>().LeftMask = child == kLeftMaskChild;
        }
        SetTask(1, {{"MaskSplash"}, {"IceBag"}});
        SetTask(2, {{"MaskSplash"}, {"IceBag"}});
        GameManager& gm = StartLevel({1, 2});
        for (auto* hint : {&gm.LeftMaskIndicator, &gm.RightMaskIndicator})
            *hint = &Make("MaskHint", canvas);
    }

    GameObject& MaskObject(bool left) { return *(left ? manager->LeftMask : manager->RightMask); }
    Mask& MaskOf(bool left) { return *MaskObject(left).GetComponent<Mask>(); }

    // Runs frames, rubbing the mask in the frames `rubbing` picks, until the mask is used up;
    // returns that frame (from 1), or 0 when it is not used up within `limit` frames.
    int FrameUsedUp(bool left, const std::function<bool(int frame)>& rubbing, int limit = 1200) {
        for (int frame = 1; frame <= limit; ++frame) {
            if (rubbing(frame)) MaskOf(left).OnMouseDrag();
            Frames(1);
            if (!MaskObject(left).activeSelf()) return frame;
        }
        return 0;
    }
};

struct RubCase {
    const char* name;
    std::function<bool(int frame)> rubbing;
    int usedUpAbout;
};

class MaskRubbing : public MaskTest, public testing::WithParamInterface<RubCase> {};

// Each frame of rubbing starts a routine that takes 0.001 a frame until the rubbing left is gone:
// one routine alone needs 1001 passes; t routines started one a frame have taken about
// 0.001 * t(t + 1) / 2 by frame t, which first passes 1 at t = 45.
TEST_P(MaskRubbing, UsesTheMaskUpAfterTheFramesItsRoutinesNeed) {
    const int frame = FrameUsedUp(true, GetParam().rubbing);
    EXPECT_NEAR(frame, GetParam().usedUpAbout, 1);
    EXPECT_LT(MaskOf(true)._count, 0);
}

INSTANTIATE_TEST_SUITE_P(Mask, MaskRubbing,
                         testing::Values(RubCase{"OneFrameThenLetGo", [](int frame) { return frame == 1; }, 1001},
                                         RubCase{"WithoutAPause", [](int) { return true; }, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskTest, OverlappingRubsReportTheMaskStepOnce) {
    auto twoRubs = [](int frame) { return frame <= 20 || (frame >= 10 && frame % 2 == 0); };
    ASSERT_GT(FrameUsedUp(false, twoRubs), 0);
    EXPECT_TRUE(MaskOf(false).CallSent);
    Seconds(2);
    EXPECT_EQ(manager->CurruntTool, 1) << "one report, one step further: the ice bag";
    EXPECT_EQ(manager->CompletedTask, 0) << "the mask step does not complete the swelling task";
}

TEST_F(MaskTest, TheHintGoesOneFrameAfterRubbingBeginsAndTheMaskStaysUntilUsedUp) {
    GameObject& hint = *manager->LeftMaskIndicator;
    MaskOf(true).OnMouseDrag();
    EXPECT_TRUE(hint.activeSelf());
    Frames(1);
    EXPECT_FALSE(hint.activeSelf());
    hint.SetActive(true);
    Frames(100);
    EXPECT_FALSE(hint.activeSelf()) << "every later pass hides it again";
    EXPECT_TRUE(MaskObject(true).activeSelf());
    EXPECT_EQ(manager->CurruntTool, 0);
}

// The mask tool switches the mask's collider on with its first move, before it touches the cheek:
// a finger rubbing there meanwhile finds no mask to use up.
TEST_F(MaskTest, AMaskNotYetPutOnIgnoresRubbingUntilTheToolPutsItOn) {
    auto& picture = *MaskObject(true).GetComponent<engine::Image>();
    picture.SetEnabled(false);
    EXPECT_EQ(FrameUsedUp(true, [](int) { return true; }, 200), 0);
    EXPECT_FLOAT_EQ(MaskOf(true)._count, 1);
    EXPECT_EQ(manager->CurruntTool, 0) << "the mask step stays open";
    picture.SetEnabled(true);
    EXPECT_NEAR(FrameUsedUp(true, [](int) { return true; }), 45, 1);
}

class MaskSide : public MaskTest, public testing::WithParamInterface<bool> {};

TEST_P(MaskSide, AUsedUpMaskHidesItselfAndItsHintAndCompletesTheStep) {
    const bool left = GetParam();
    GameObject& hint = *(left ? manager->LeftMaskIndicator : manager->RightMaskIndicator);
    GameObject& other = MaskObject(!left);
    ASSERT_GT(FrameUsedUp(left, [](int) { return true; }), 0);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(other.activeSelf()) << "the other side's mask is left alone";
    EXPECT_FALSE(MaskObject(left).GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(manager->UseabletoolsList[0].ToolObject->GetComponent<GameManagerDragHandler>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Mask, MaskSide, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Left" : "Right"); });

TEST_F(MaskTest, StoppingTheEffectsLeavesTheMaskAsFarAsItGot) {
    for (int frame = 0; frame < 10; ++frame) {
        MaskOf(true).OnMouseDrag();
        Frames(1);
    }
    MaskOf(true).StopScaleEffects();
    const float left = MaskOf(true)._count;
    Frames(60);
    EXPECT_FLOAT_EQ(MaskOf(true)._count, left);
    EXPECT_TRUE(MaskObject(true).activeSelf());
}

}  // namespace
