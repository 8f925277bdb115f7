/*
 * Presses, drags and releases tools by their grab handles and checks what each gesture leaves in
 * the drag handler's flag, the contact collider, the idle tween, the pick-up sound and the parent
 * of a box tool's box. MakeTool supplies tools with the handle as child 0 and, for box tools, the
 * box as child 1; a test sets the step or handle state and then presses. The growing pieces are
 * assembled by hand instead, a handle under a parent that has its own collider and tween. Glides
 * and growth are judged after fixed waits, so those waits depend on the animations' lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/TweenAnimation.h"
#include "engine/base/Vec3.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/clinic/GrabTool.h"
#include "tests/clinic/ToolSceneTest.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr Vec3 kHome{0, 0, 0};    // in the palette
constexpr Vec3 kAway{0, 800, 0};  // on the canvas, far above the palette

bool IdlePlaying(GameObject& tool) {
    return tool.GetComponent<engine::TweenAnimation>()->IsPlaying();
}

// What a press on a tool's grab handle does, by the state of the tool's step.
struct PressCase {
    const char* tool;
    bool stepOpen;
    bool subTaskRunning;
    bool armed;      // blocking flag cleared, contact collider on, idle motion stopped, pick-up sound
    bool boxLeaves;  // a box tool leaves its box in the palette
};

class GrabHandlePressTest : public ToolSceneTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GrabHandlePressTest, PressArmsTheToolOnlyWhileItsStepIsOpenAndNoSubTaskRuns) {
    const PressCase& c = GetParam();
    GameObject& tool = MakeTool(c.tool, kHome);
    GameManagerDragHandler& handler = HandlerOf(tool);
    Frames(1);
    handler.SetEnabled(c.stepOpen);
    handler.ISDragPause = c.subTaskRunning;
    // Set by hand so that an armed press has something to clear; starting from false, the check
    // after the press could not tell a cleared flag from an untouched one.
    handler.IsTaskCompleted = true;
    ASSERT_FALSE(ColliderOn(tool));
    ASSERT_TRUE(IdlePlaying(tool));
    // Fetched before the press, because a box that leaves for the palette is then no longer child
    // 1 of the tool.
    GameObject* box = tool.GetChild(1);

    PressOn(tool);

    EXPECT_EQ(!c.armed, handler.IsTaskCompleted);
    EXPECT_EQ(c.armed, ColliderOn(tool));
    EXPECT_EQ(!c.armed, IdlePlaying(tool));
    EXPECT_EQ(c.armed ? 1 : 0, Played("itemPick"));
    EXPECT_EQ(c.boxLeaves ? &palette() : &tool, box->parent());
}

// Each tool meets an open step, a closed step and an open step with a sub-task running. The last
// row separates two effects: a running sub-task keeps the tissue tool from being armed, yet its
// box still moves to the palette.
INSTANTIATE_TEST_SUITE_P(
    StepStates, GrabHandlePressTest,
    ::testing::Values(PressCase{"sucker", true, false, true, false}, PressCase{"sucker", false, false, false, false},
                      PressCase{"sucker", true, true, false, false}, PressCase{"tissue", true, false, true, true},
                      PressCase{"tissue", false, false, false, false}, PressCase{"tissue", true, true, false, true}),
    [](const auto& info) {
        const PressCase& c = info.param;
        return std::string(c.tool) + (c.stepOpen ? "_Open" : "_Closed") + (c.subTaskRunning ? "_SubTask" : "");
    });

class GrabHandleTest : public ToolSceneTest {};

TEST_F(GrabHandleTest, ReleaseSwitchesTheContactColliderOffAndTheIdleMotionOnAgain) {
    GameObject& tool = MakeTool("sucker", kHome);
    GrabAndDrag(tool, kAway);
    ASSERT_TRUE(ColliderOn(tool));
    Release();
    EXPECT_FALSE(ColliderOn(tool));
    EXPECT_TRUE(IdlePlaying(tool));
}

TEST_F(GrabHandleTest, FinishedToolIsDraggableForItsNextStepOnlyAfterAFreshPress) {
    GameObject& tool = MakeTool("sucker", kHome);
    GameManagerDragHandler& handler = HandlerOf(tool);
    Frames(1);
    handler.IsTaskCompleted = true;
    // With the grab component off, the press cannot clear the flag, so dragging must leave the
    // tool at home; with it on again below, the same gesture clears the flag and moves the tool.
    tool.GetChild(0)->GetComponent<GrabObject_Tool>()->SetEnabled(false);
    GrabAndDrag(tool, kAway);
    Release();
    EXPECT_NEAR(kHome.y, tool.transform().localPosition().y, 0.5f);

    tool.GetChild(0)->GetComponent<GrabObject_Tool>()->SetEnabled(true);
    GrabAndDrag(tool, kAway);
    EXPECT_FALSE(handler.IsTaskCompleted);
    EXPECT_GT(tool.transform().localPosition().y, 1000) << "it follows the pointer again";
}

class BoxToolTest : public ToolSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoxToolTest, BoxStaysInThePaletteWhileTheToolIsOutAndReturnsIntoItAtHome) {
    const std::string name = GetParam();
    GameObject& tool = MakeTool(name, kHome);
    GameObject& handle = *tool.GetChild(0);
    // Moved off the tool's origin so that a box put back at zero fails the comparison with the
    // handle's place at the end.
    handle.transform().SetLocalPosition({0, -20, 0});
    GameObject& box = *tool.GetChild(1);
    Frames(1);
    const Vec3 boxAt = box.transform().position();

    tool.transform().SetLocalRotation(3);  // where its turning to and fro stood at the press
    GrabAndDrag(tool, kAway);
    EXPECT_EQ(&palette(), box.parent());
    EXPECT_NEAR(boxAt.y, box.transform().position().y, 1e-4f) << "the box stays where it was";
    // This box also swaps two children: child 1 shows while the tool is out, child 0 once the box
    // is back.
    if (name == "MaskSplash") {
        EXPECT_FALSE(box.GetChild(0)->activeSelf());
        EXPECT_TRUE(box.GetChild(1)->activeSelf());
    }

    Release();
    // The two waits bracket the glide: after 0.3 s the box must still be in the palette, after 0.6
    // s it must be back in the tool.
    Seconds(0.3f);
    EXPECT_EQ(&palette(), box.parent()) << "still gliding home";
    // The tool now stands at another angle than at the press, so a box that kept the angle it left
    // with would not read 0 inside it.
    tool.transform().SetLocalRotation(-4);  // and turning on
    Seconds(0.3f);
    EXPECT_EQ(&tool, box.parent());
    EXPECT_EQ(0, box.transform().localRotation()) << "the box sits in its tool as the scene has it";
    EXPECT_EQ(handle.transform().localPosition(), box.transform().localPosition())
        << "the box takes the handle's place in the tool";
    EXPECT_EQ(&handle, tool.GetChild(0)) << "the handle stays child 0";
    EXPECT_EQ(&box, tool.GetChild(1)) << "the box is child 1 again, drawn under the tool's later children";
    if (name == "MaskSplash") {
        EXPECT_TRUE(box.GetChild(0)->activeSelf());
        EXPECT_FALSE(box.GetChild(1)->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(BoxTools, BoxToolTest, ::testing::Values("MaskSplash", "tissue", "tissueInner"));

// The plain and the mini-game grab handles: the parent grows while held, its collider on.
enum class HandleKind { GrabTool, GrabObject_Gameplay };

class GrowingHandleTest : public ToolSceneTest, public ::testing::WithParamInterface<HandleKind> {
protected:
    void SetUp() override {
        ToolSceneTest::SetUp();
        piece = &Make("piece", &palette());
        piece->AddComponent<engine::BoxCollider2D>().size = {kToolSize, kToolSize};
        auto& idle = piece->AddComponent<engine::TweenAnimation>();
        idle.animationType = engine::TweenAnimationType::LocalRotate;
        idle.endValueFloat = 10;
        idle.loops = -1;
        GameObject& handle = Make("grab", piece);
        handle.SetTag("ActiveTool");
        handle.AddComponent<engine::BoxCollider2D>().size = {kToolSize, kToolSize};
        // Both branches bind to a GrabTool reference, since the mini-game handle derives from
        // GrabTool, so Scale is set once for either kind.
        GrabTool& grab = GetParam() == HandleKind::GrabTool ? handle.AddComponent<GrabTool>()
                                                            : handle.AddComponent<GrabObject_Gameplay>();
        grab.Scale = {2, 2, 2};
        Frames(1);
    }
    float scale() const { return piece->transform().localScale().x; }

    GameObject* piece = nullptr;
};

TEST_P(GrowingHandleTest, ParentGrowsWhileHeldAndShrinksBackFromWhereverItGotTo) {
    EXPECT_FALSE(ColliderOn(*piece));
    PressOn(*piece);
    EXPECT_TRUE(ColliderOn(*piece));
    EXPECT_EQ(1, Played("itemPick"));
    Seconds(0.1f);
    // The window from 1.1 to 1.95 shows that the growth from 1 towards 2 is under way but
    // unfinished, so the release below interrupts it.
    const float partGrown = scale();
    EXPECT_GT(partGrown, 1.1f);
    EXPECT_LT(partGrown, 1.95f);

    Release();
    EXPECT_FALSE(ColliderOn(*piece));
    Frames(2);
    EXPECT_LT(scale(), partGrown) << "shrinking at once, the growth does not go on";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(1, scale());
}

TEST_P(GrowingHandleTest, OnlyTheMiniGameHandleTaggedActiveToolStopsTheIdleMotion) {
    PressOn(*piece);
    // The plain handle must leave the tween playing although it carries the same tag, so true is
    // expected for GrabTool and false for GrabObject_Gameplay.
    EXPECT_EQ(GetParam() == HandleKind::GrabTool, piece->GetComponent<engine::TweenAnimation>()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrowingHandleTest,
                         ::testing::Values(HandleKind::GrabTool, HandleKind::GrabObject_Gameplay),
                         [](const auto& info) {
                             return info.param == HandleKind::GrabTool ? "GrabTool" : "GrabObject_Gameplay";
                         });

}  // namespace
