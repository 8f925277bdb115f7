/*
 * Runs coroutines and delayed calls through simulated frames of 1/60 s and judges them by the step
 * names they leave behind. The fixture registers a Stepper and puts one on an object; tests start
 * its routines by name, advance frames or seconds, and then look at its list of steps. The order
 * in that list matters as much as its content, since it shows where in a frame a routine goes on.
 * Stopping, deactivating and destroying are checked through steps that must not appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Routine;

namespace {

// Kept outside the component so that it can still be read after the Stepper is destroyed. Other
// tests raise it too, so a test that reads it sets it to zero first.
int pings = 0;

// Notes the steps of its routines and its delayed calls.
class Stepper : public engine::Component {
public:
    std::vector<std::string> steps;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // Gives Ping the name by which Invoke and CancelInvoke find it; "Pong" is not listed here,
        // which the last test relies on.
        t.operation("Ping", &Stepper::Ping);
    }
    void Ping() {
        ++pings;
        steps.push_back("ping");
    }

    Routine GameWait(float seconds) {
        steps.push_back("begin");
        co_await engine::WaitForSeconds{seconds};
        steps.push_back("after game wait");
    }
    Routine RealWait(float seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        steps.push_back("after real wait");
    }
    // Notes the frame number before each wait, so the three notes come from three successive
    // frames and the routine ends when its third wait is over.
    Routine FrameByFrame() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame " + std::to_string(engine::Time::frameCount()));
            co_await engine::WaitForNextFrame{};
        }
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(engine::Time::frameCount()));
    }
    Routine Child() {
        co_await engine::WaitForSeconds{0.1f};
        steps.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent resumed");
    }
    // Deactivates its own object in the middle of a step. The wait afterwards is a point from
    // which it would have to be resumed, which must not happen.
    Routine SwitchOff() {
        gameObject().SetActive(false);
        co_await engine::WaitForNextFrame{};
    }
    Routine AfterSwitchOff() {
        co_await SwitchOff();
        steps.push_back("went on after switching off");
    }
    void Update() override { steps.push_back("update"); }
};

class Routines : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().registry().Register<Stepper>("Stepper");
        stepper = &Make("stepper").AddComponent<Stepper>();
    }
    // Tells whether a step was noted at least once; tests that care about order or number compare
    // or count the list itself.
    bool Saw(const std::string& step) const {
        return std::find(stepper->steps.begin(), stepper->steps.end(), step) != stepper->steps.end();
    }
    Stepper* stepper = nullptr;
};

TEST_F(Routines, FirstStepRunsAtOnceAndGameWaitEndsOnTime) {
    stepper->StartCoroutine("wait", stepper->GameWait(0.5f));
    EXPECT_EQ(stepper->steps, std::vector<std::string>{"begin"});
    EXPECT_TRUE(stepper->IsRunning("wait"));
    Frames(29);  // 0.483 s
    EXPECT_FALSE(Saw("after game wait"));
    Frames(1);  // 0.5 s
    EXPECT_TRUE(Saw("after game wait"));
    EXPECT_FALSE(stepper->IsRunning("wait"));
}

TEST_F(Routines, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    engine::Time::SetTimeScale(0);
    stepper->StartCoroutine("game", stepper->GameWait(0.2f));
    stepper->StartCoroutine("real", stepper->RealWait(0.2f));
    // Sixty frames are far more than the 0.2 s the real wait needs, while game time gains nothing
    // at scale zero.
    Seconds(1);
    EXPECT_FALSE(Saw("after game wait"));
    EXPECT_TRUE(Saw("after real wait"));
    engine::Time::SetTimeScale(1);
    // The game wait still has its full 0.2 s ahead, which is 12 frames; 0.25 s gives 15.
    Seconds(0.25f);
    EXPECT_TRUE(Saw("after game wait"));
}

TEST_F(Routines, NextFrameAndEndOfFrameWaits) {
    // StartCoroutine runs the first step inside the call, so "frame 0" is noted before any frame
    // has run and before the first "update".
    stepper->StartCoroutine("frames", stepper->FrameByFrame());
    stepper->StartCoroutine("end", stepper->EndOfFrame());
    Frames(2);
    // Routine steps come after Update within a frame; the end-of-frame step after both.
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"frame 0", "update", "frame 1", "end of frame 1", "update",
                                                        "frame 2"}));
}

TEST_F(Routines, AwaitingAnotherRoutineAndStoppingByName) {
    stepper->StartCoroutine("parent", stepper->Parent());
    Seconds(0.2f);
    EXPECT_TRUE(Saw("child done"));
    EXPECT_TRUE(Saw("parent resumed"));

    // Cleared so that the notes of the first run cannot be taken for notes of the second.
    stepper->steps.clear();
    stepper->StartCoroutine("parent", stepper->Parent());
    // At this point the parent is waiting for the child, and the child is inside its 0.1 s wait.
    stepper->StopCoroutine("parent");
    Seconds(0.2f);
    EXPECT_FALSE(Saw("child done")) << "stopping a routine by name stops the routine it waits for";
    EXPECT_FALSE(Saw("parent resumed"));
}

// The frame is the delay times 60, rounded up and at least 1, leaving float rounding aside: 0.51 s
// gives 30.6 and so frame 31, while 0 s gives frame 1.
struct DelayCase {
    float seconds;
    int frame;  // the frame (of 1/60 s) in which the call is due
};

class DelayedCalls : public Routines, public testing::WithParamInterface<DelayCase> {
protected:
    long Pings() const { return std::count(stepper->steps.begin(), stepper->steps.end(), "ping"); }
};

TEST_P(DelayedCalls, FireOnceInTheFrameTheyAreDueAndNotBefore) {
    stepper->Invoke("Ping", GetParam().seconds);
    // For a call due in frame 1 this runs no frame at all, so the check below shows that Invoke
    // itself did not make the call.
    Frames(GetParam().frame - 1);
    EXPECT_EQ(Pings(), 0) << "one frame early";
    Frames(1);
    EXPECT_EQ(Pings(), 1);
    // Extra frames show that the call does not repeat.
    Frames(3);
    EXPECT_EQ(Pings(), 1);
}

// A call due now fires in the next frame, never in the frame that asked for it.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCalls,
                         testing::Values(DelayCase{0, 1}, DelayCase{1.0f / 60, 1}, DelayCase{0.1f, 6},
                                         DelayCase{0.5f, 30}, DelayCase{0.51f, 31}, DelayCase{2, 120}));

TEST_F(Routines, DeactivationEndsRoutinesButDelayedCallsStillFire) {
    stepper->StartCoroutine("wait", stepper->GameWait(0.2f));
    // The routine and the call have the same 0.2 s delay, so the 0.3 s below would be enough for
    // both; only the deactivation tells them apart.
    stepper->Invoke("Ping", 0.2f);
    EXPECT_TRUE(stepper->IsInvoking("Ping"));
    stepper->gameObject().SetActive(false);
    Seconds(0.3f);
    EXPECT_FALSE(Saw("after game wait"));
    EXPECT_TRUE(Saw("ping"));
    stepper->gameObject().SetActive(true);
    Seconds(0.3f);
    EXPECT_FALSE(Saw("after game wait")) << "an ended routine does not come back with its object";
}

TEST_F(Routines, ARoutineWhoseChildSwitchesItsObjectOffGoesNoFurther) {
    // The parent's first step runs straight into the child's, which deactivates the object, so all
    // of this happens before StartCoroutine returns.
    stepper->StartCoroutine("off", stepper->AfterSwitchOff());
    EXPECT_FALSE(Saw("went on after switching off")) << "the child's first step ended both";
    EXPECT_FALSE(stepper->IsRunning("off"));
    stepper->gameObject().SetActive(true);
    Frames(2);
    EXPECT_FALSE(Saw("went on after switching off"));
}

TEST_F(Routines, StoppingTheRoutinesOfOneOwnerLeavesTheOthersRunning) {
    Stepper& other = Make("other").AddComponent<Stepper>();
    // Both owners use the same routine names on purpose: stopping "wait" on one must not reach the
    // "wait" of the other.
    for (Stepper* s : {stepper, &other}) {
        s->StartCoroutine("wait", s->GameWait(0.2f));
        s->StartCoroutine("frames", s->FrameByFrame());
    }
    stepper->StopCoroutine("wait");
    EXPECT_FALSE(stepper->IsRunning("wait"));
    EXPECT_TRUE(stepper->IsRunning("frames"));
    EXPECT_TRUE(other.IsRunning("wait"));
    // Ends the other's first "wait" as well, so the single note counted at the end can only come
    // from the routine started again below.
    other.StopAllCoroutines();
    EXPECT_FALSE(other.IsRunning("frames"));
    EXPECT_TRUE(stepper->IsRunning("frames"));
    GameObject::Destroy(&stepper->gameObject());
    other.StartCoroutine("wait", other.GameWait(0.2f));
    Seconds(0.3f);
    EXPECT_EQ(std::count(other.steps.begin(), other.steps.end(), "after game wait"), 1) << "the one started again";
}

TEST_F(Routines, DestructionCancelsDelayedCalls) {
    pings = 0;
    stepper->Invoke("Ping", 0.1f);
    // Destroyed well before the call is due at 0.1 s; the 0.2 s that follow would have let it
    // fire.
    GameObject::Destroy(&stepper->gameObject());
    Seconds(0.2f);
    EXPECT_EQ(pings, 0);
}

TEST_F(Routines, CancelInvokeAndUnknownOperations) {
    stepper->Invoke("Ping", 0.1f);
    stepper->CancelInvoke("Ping");
    stepper->Invoke("Pong", 0.1f);
    Seconds(0.2f);
    EXPECT_FALSE(Saw("ping"));
    EXPECT_TRUE(engine::Log::Contains("Delayed call 'Pong' is not an operation of Stepper"));
}

}  // namespace
