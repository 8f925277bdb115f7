#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/base/Vec3.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/clinic/GrabObject_Tool.h"
#include "tests/clinic/ClinicStepTest.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr Vec3 kHome{0, 0, 0};      // in the palette
constexpr Vec3 kAway{100, 900, 0};  // on the canvas, well above the palette
constexpr float kTolerance = 0.5f;  // canvas units

void ExpectNear(Vec3 expected, Vec3 actual) {
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
}

class DragRulesTest : public ToolSceneTest {
protected:
    void SetUp() override {
        ToolSceneTest::SetUp();
        tool = &MakeTool("sucker", kHome);
    }
    GameManagerDragHandler& handler() { return HandlerOf(*tool); }
    Vec3 local() const { return tool->transform().localPosition(); }

    GameObject* tool = nullptr;
};

TEST_F(DragRulesTest, ToolFollowsThePointerWhileDraggedAndAllowsContactsOnlyOnceItMoved) {
    PressOn(*tool);
    EXPECT_FALSE(handler().isCollisionAllowed);
    DragOn(kAway);
    // The palette sits 600 units below the canvas centre.
    ExpectNear(kAway - Vec3{0, -600, 0}, local());
    EXPECT_TRUE(handler().isCollisionAllowed);
    Release();
    EXPECT_FALSE(handler().isCollisionAllowed);
}

TEST_F(DragRulesTest, WorldZIsZeroWhileDraggedWhateverTheToolsZ) {
    palette().transform().SetLocalPosition({0, -600, 40});
    tool->transform().SetLocalPosition({0, 0, 25});
    GrabAndDrag(*tool, kAway);
    EXPECT_FLOAT_EQ(0, tool->transform().position().z);
}

class GlideBackTest : public DragRulesTest, public ::testing::WithParamInterface<float> {};

TEST_P(GlideBackTest, ReleasedToolGlidesBackInComeBackspeedAndIsDraggableOnlyOnArrival) {
    const float seconds = GetParam();
    handler().ComeBackspeed = seconds;
    GrabAndDrag(*tool, kAway);
    Release();
    EXPECT_TRUE(handler().DisableDrag);
    Seconds(seconds - 0.1f);
    EXPECT_GT(local().y, kHome.y + 1) << "still on its way";
    EXPECT_TRUE(handler().DisableDrag);
    Seconds(0.15f);
    ExpectNear(kHome, local());
    EXPECT_FALSE(handler().DisableDrag);
}

INSTANTIATE_TEST_SUITE_P(ComeBackspeed, GlideBackTest, ::testing::Values(0.5f, 1.2f));

// The glide back eases out along a quarter sine: quick at first, slowing into its place. Over a
// 3 s glide (180 frames) the share of the way covered at 20 %, 35 % and 50 % of the time is
// sin(t * pi / 2), within a frame's worth; the nearest other curve of the tweens (out-quad) is
// five times that far off there.
TEST_F(DragRulesTest, GlideBackEasesOutAlongAQuarterSine) {
    handler().ComeBackspeed = 3;
    GrabAndDrag(*tool, kAway);
    const Vec3 released = local();
    Release();  // the glide's first frame
    int frame = 1;
    for (int sample : {36, 63, 90}) {
        Frames(sample - frame);
        frame = sample;
        const float t = sample / 180.0f;
        const float covered = (released.y - local().y) / (released.y - kHome.y);
        EXPECT_NEAR(covered, std::sin(t * std::numbers::pi_v<float> / 2), 0.01f) << "at " << t * 100 << " %";
    }
}

TEST_F(DragRulesTest, DragDuringTheGlideBackDoesNotMoveTheToolAndItsReleaseStartsTheGlideAgain) {
    GrabAndDrag(*tool, kAway);
    Release();
    Seconds(0.2f);
    const Vec3 underway = local();
    GrabAndDrag(*tool, kAway + Vec3{-300, 0, 0}, 5);
    EXPECT_LT(local().y, underway.y) << "the glide goes on; the pointer does not move it";
    EXPECT_FALSE(handler().isCollisionAllowed);
    Release();
    Seconds(0.4f);
    EXPECT_TRUE(handler().DisableDrag) << "only the glide started by the last release ends the return";
    Seconds(0.2f);
    ExpectNear(kHome, local());
    EXPECT_FALSE(handler().DisableDrag);
}

// When the tool's job is done it flies off at its next drag start, drag move or release.
enum class SendOffMoment { DragStart, DragMove, Release };

class SendOffTest : public DragRulesTest, public ::testing::WithParamInterface<SendOffMoment> {
protected:
    // Drags, marks the objective done at the moment under test and acts once more; returns the
    // tool's world y as the send-off begins (the last move goes sideways only).
    float CompleteObjectiveAndAct() {
        if (GetParam() == SendOffMoment::DragStart) {
            handler().DragObjectiveCompleted = true;
            const float y = tool->transform().position().y;
            GrabAndDrag(*tool, kAway, 2);
            return y;
        }
        GrabAndDrag(*tool, kAway, 5);
        handler().DragObjectiveCompleted = true;
        const float y = tool->transform().position().y;
        if (GetParam() == SendOffMoment::DragMove)
            DragOn(kAway + Vec3{50, 0, 0}, 1);
        else
            Release();
        return y;
    }
};

TEST_P(SendOffTest, ToolFliesToX1500AndIsSwitchedOffOneSecondLater) {
    const float worldY = CompleteObjectiveAndAct();
    EXPECT_TRUE(handler().ISDragPause);
    Seconds(0.9f);
    EXPECT_TRUE(tool->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_NEAR(1500, local().x, kTolerance);
    EXPECT_NEAR(worldY, local().y, 1e-3f) << "the send-off keeps the world y as its local y";
}

INSTANTIATE_TEST_SUITE_P(Moments, SendOffTest,
                         ::testing::Values(SendOffMoment::DragStart, SendOffMoment::DragMove, SendOffMoment::Release));

TEST_F(DragRulesTest, SubTaskOrFinishedStepBlocksEveryDragEvent) {
    tool->GetChild(0)->GetComponent<GrabObject_Tool>()->SetEnabled(false);  // a press would re-arm it
    for (bool GameManagerDragHandler::*flag :
         {&GameManagerDragHandler::ISDragPause, &GameManagerDragHandler::IsTaskCompleted}) {
        handler().*flag = true;
        GrabAndDrag(*tool, kAway);
        Release();
        Frames(2);
        ExpectNear(kHome, local());
        EXPECT_FALSE(handler().DisableDrag) << "no glide back was started";
        handler().*flag = false;
    }
}

// The looks a tool switches when its drag starts and ends, shown with no sound manager at all.
struct LookCase {
    const char* tool;
    std::vector<std::pair<size_t, bool>> before;  // child index, active
    std::vector<std::pair<size_t, bool>> whileDragged;
    std::vector<std::pair<size_t, bool>> afterRelease;
    float draggedRotation = 0;
};

class ToolLooksTest : public ToolSceneTest, public ::testing::WithParamInterface<LookCase> {
protected:
    static void Expect(GameObject& tool, const std::vector<std::pair<size_t, bool>>& looks, const char* when) {
        for (auto [child, active] : looks)
            EXPECT_EQ(active, tool.GetChild(child)->activeSelf()) << when << ", child " << child;
    }
};

TEST_P(ToolLooksTest, DragStartAndReleaseSwitchTheToolsLooks) {
    const LookCase& c = GetParam();
    GameObject::Destroy(GameObject::Find("SoundManager"));
    GameObject& tool = MakeTool(c.tool, kHome);
    for (auto [child, active] : c.before)
        tool.GetChild(child)->SetActive(active);
    GrabAndDrag(tool, kAway);
    Seconds(0.3f);
    Expect(tool, c.whileDragged, "while dragged");
    EXPECT_NEAR(c.draggedRotation, tool.transform().rotation(), 0.01f);
    Release();
    Seconds(0.3f);
    Expect(tool, c.afterRelease, "after the release");
    EXPECT_NEAR(0, tool.transform().rotation(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolLooksTest,
    ::testing::Values(LookCase{"Perfume", {{1, true}}, {{1, false}, {2, true}}, {{1, true}, {2, false}}},
                      LookCase{"Brush", {{2, true}}, {{2, true}}, {{1, true}, {2, false}}},
                      LookCase{"sucker", {{2, true}, {3, true}}, {}, {{2, false}, {3, false}}},
                      LookCase{"gun", {}, {{1, true}}, {{1, false}}, -20}),
    [](const auto& info) { return std::string(info.param.tool); });

// The mask and the ice bag open the collider of the side the current task names, at the first
// move of their drag.
struct SideCase {
    const char* tool;
    int task;
    size_t opened;  // face overlay child whose collider comes on
    size_t closed;  // the other side's
};

class ToolTargetSideTest : public ClinicStepTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ToolTargetSideTest, FirstDragMoveSwitchesOnTheColliderOfTheTasksSide) {
    const SideCase& c = GetParam();
    StartLevel(c.task, c.tool);
    ASSERT_FALSE(ColliderOn(*face->GetChild(c.opened)));
    GrabAndDrag(*tool, kAside);
    EXPECT_TRUE(ColliderOn(*face->GetChild(c.opened)));
    EXPECT_FALSE(ColliderOn(*face->GetChild(c.closed)));
    EXPECT_FALSE(indicationForMask->activeSelf()) << "the mask hint goes once the mask is dragged";
}

INSTANTIATE_TEST_SUITE_P(Sides, ToolTargetSideTest,
                         ::testing::Values(SideCase{"MaskSplash", 1, 4, 5}, SideCase{"MaskSplash", 2, 5, 4},
                                           SideCase{"IceBag", 1, 1, 2}, SideCase{"IceBag", 2, 2, 1}),
                         [](const auto& info) {
                             return std::string(info.param.tool) + (info.param.task == 1 ? "_Left" : "_Right");
                         });

TEST_F(ClinicStepTest, GameplayToolShowsItsStepsHintWhileDragged) {
    StartLevel(4, "Brush", true);
    hint->SetActive(false);  // as a release left it
    GrabAndDrag(*tool, kAside);
    EXPECT_TRUE(hint->activeSelf());
    Release();
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
