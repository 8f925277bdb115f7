/*
 * Checks how queued pointer and touch events turn into the state that Input reports frame by
 * frame. A test queues events on the headless feed, runs frames, and reads the state through
 * Input's static functions; queued events show up when a frame runs. Opposite events for the same
 * pointer or finger are spread over frames, so a quick tap is not lost. The first finger also
 * drives the pointer.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Input.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

class InputFrames : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        feed = &Input::UseHeadless();
    }

    // Button 0 as seen in one frame. A press frame has both `down` and `held` set, while a release
    // frame has just `up`.
    struct Pointer {
        bool down, held, up;
    };
    static Pointer Now() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
    static void ExpectPointer(Pointer expected, const char* when) {
        Pointer now = Now();
        EXPECT_EQ(now.down, expected.down) << when;
        EXPECT_EQ(now.held, expected.held) << when;
        EXPECT_EQ(now.up, expected.up) << when;
    }

    engine::HeadlessInput* feed = nullptr;
};

TEST_F(InputFrames, ThePointerGoesDownIsHeldAndComesUpInSuccessiveFrames) {
    feed->PointerDown({100, 200});
    Frames(1);
    ExpectPointer({true, true, false}, "press frame");
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(100, 200, 0));
    feed->PointerMove({130, 210});
    Frames(1);
    ExpectPointer({false, true, false}, "held frame");
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(130, 210, 0));
    feed->PointerUp({140, 220});
    Frames(1);
    ExpectPointer({false, false, true}, "release frame");
    Frames(1);
    ExpectPointer({false, false, false}, "after the release");
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only button 0 exists";
}

// If the three events were applied in one frame, the press and the release would cancel out. The
// first release ends the frame's input, and the second press waits its turn with its own position.
TEST_F(InputFrames, APressAndReleaseQueuedTogetherTakeTwoFrames) {
    feed->PointerDown({10, 10});
    feed->PointerUp({10, 10});
    feed->PointerDown({20, 20});
    Frames(1);
    ExpectPointer({true, true, false}, "first frame: the press");
    Frames(1);
    ExpectPointer({false, false, true}, "second frame: the release");
    Frames(1);
    ExpectPointer({true, true, false}, "third frame: the second press");
    EXPECT_EQ(Input::mousePosition().xy(), Vec2(20, 20));
}

TEST_F(InputFrames, TouchesReportTheirPhasesAndTheFirstFingerDrivesThePointer) {
    feed->TouchBegin(3, {100, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ExpectPointer({true, true, false}, "the first finger presses the pointer");

    // The index is a place in the list of touches while the id names the finger: finger 3 stays at
    // index 0 and finger 7 joins at index 1. The delta is the move since the last frame, (110 -
    // 100, 95 - 100) = (10, -5).
    feed->TouchMove(3, {110, 95});
    feed->TouchBegin(7, {500, 500});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition().xy(), Vec2(110, 95)) << "the second finger does not move the pointer";

    // With no new events the fingers stay in the list, but phase and delta are brought up to date,
    // so an old move is not reported again.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());

    feed->TouchEnd(3, {120, 90});
    feed->TouchCancel(7, {500, 500});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    ExpectPointer({false, false, true}, "lifting the first finger releases the pointer");
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "ended touches are reported for one frame";
}

// The same rule as for the pointer: Began and Ended need a frame each, so the lift waits although
// it was queued with the touch.
TEST_F(InputFrames, AFingerLiftedInItsFirstFrameEndsInTheNext) {
    feed->TouchBegin(0, {50, 50});
    feed->TouchEnd(0, {50, 50});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    ExpectPointer({false, false, true}, "the release frame");
}

TEST_F(InputFrames, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    feed->TouchBegin(0, {50, 50});
    feed->TouchBegin(1, {80, 80});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Takes effect at once, before another frame runs.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1) << "switching off drops the other fingers";
    // A new finger and a move of a dropped one are both ignored while finger 0 is down.
    feed->TouchBegin(2, {90, 90});
    feed->TouchMove(1, {85, 85});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    feed->TouchEnd(0, {50, 50});
    // One frame reports the touch as ended and the next clears it, which leaves room for a new
    // first finger.
    Frames(2);
    feed->TouchBegin(2, {90, 90});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1) << "a finger coming down alone counts again";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

class BadFinger : public InputFrames, public testing::WithParamInterface<int> {};

// The values -1 and 20 sit just outside the allowed range on either side. Neither the touch list
// nor the pointer may react.
TEST_P(BadFinger, IsIgnoredWithAWarning) {
    feed->TouchBegin(GetParam(), {10, 10});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(engine::Log::Contains("finger ids run from 0 to 19"));
}

INSTANTIATE_TEST_SUITE_P(OutsideZeroToNineteen, BadFinger, testing::Values(-1, 20, 1000));

// With no touches even index 0 is out of range. The call logs the error and still returns a touch,
// whose finger id is 0.
TEST_F(InputFrames, ATouchIndexOutOfRangeIsAnErrorNotACrash) {
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(engine::Log::Contains("Input::GetTouch(0): there are 0 touches"));
}

TEST_F(InputFrames, AResetForgetsThePressAndWhatIsQueued) {
    feed->PointerDown({10, 10});
    feed->TouchBegin(4, {10, 10});
    Frames(1);
    // Queued but not yet delivered when the reset comes. The frame after it must show no release,
    // since the press it belonged to is forgotten too.
    feed->PointerUp({10, 10});
    Input::Reset();  // what a new engine does
    Frames(1);
    ExpectPointer({false, false, false}, "after the reset");
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
