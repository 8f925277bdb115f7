/*
 * Runs tweens on game objects and checks where they stand after given stretches of time.
 * EaseValues checks the curves alone at known points; the TweenRuns tests start tweens through
 * Tweens or a TweenAnimation component, let time pass with Seconds or Frames and read the
 * transform or colour back. Tweens are found again by their owner: the game object for transform
 * tweens, and what TweenOwner returns for a colour target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using engine::Ease;
using engine::GameObject;
using engine::Vec3;
namespace Tweens = engine::Tweens;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, AtKnownPoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4);
}

// The plain curves can be worked out by hand: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and
// InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875. The Back curves leave the range 0 to 1 on the way,
// so InBack is also checked to start at 0 and OutBack to end at 1.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f},
                                         EaseCase{Ease::OutSine, 0.5f, 0.70711f},   // sin(pi/4)
                                         EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                         EaseCase{Ease::InBack, 0.5f, -0.08770f},   // dips below the start
                                         EaseCase{Ease::OutBack, 0.7f, 1.08020f},   // overshoots the end
                                         EaseCase{Ease::InOutBack, 0.5f, 0.5f},
                                         EaseCase{Ease::InOutBack, 0.2f, -0.09257f},
                                         EaseCase{Ease::InOutBack, 0.8f, 1.09256f},  // overshoots on the way in
                                         EaseCase{Ease::OutBack, 1.0f, 1.0f}, EaseCase{Ease::InBack, 0.0f, 0.0f},
                                         EaseCase{Ease::OutSine, 0.25f, 0.38268f},   // sin(pi/8)
                                         EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                                         EaseCase{Ease::InSine, 0.25f, 0.07612f},    // 1 - cos(pi/8)
                                         EaseCase{Ease::InSine, 0.5f, 0.29289f},     // 1 - cos(pi/4)
                                         EaseCase{Ease::InSine, 1.0f, 1.0f},
                                         EaseCase{Ease::InOutSine, 0.25f, 0.14645f},  // (1 - cos(pi/4)) / 2
                                         EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                                         EaseCase{Ease::InOutSine, 0.75f, 0.85355f},  // (1 - cos(3 pi/4)) / 2
                                         EaseCase{Ease::InOutSine, 0.0f, 0.0f},
                                         EaseCase{Ease::InQuad, 0.3f, 0.09f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                         EaseCase{Ease::InQuad, 1.0f, 1.0f},
                                         EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                         EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                                         EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                         EaseCase{Ease::InOutQuad, 1.0f, 1.0f}));

// A colour target for fade tests.
class Tint : public engine::Component, public engine::TweenColorTarget {
public:
    engine::Color color{1, 1, 1, 1};
    engine::Color GetTweenColor() const override { return color; }
    void SetTweenColor(engine::Color c) override { color = c; }
    // The component owns its tweens, not its game object, so pausing by game object does not reach
    // them; PauseAndPlayAllTweensOfATarget counts on that.
    engine::Object& TweenOwner() override { return *this; }
};

class TweenRuns : public testing_support::EngineTest {};

TEST_F(TweenRuns, MoveReachesItsEndWithDefaultEaseAndCallsBack) {
    GameObject& o = Make("o");
    bool done = false;
    Tweens::MoveLocal(o.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Seconds(0.5f);
    EXPECT_NEAR(o.transform().localPosition().x, 5, 0.01);
    EXPECT_FALSE(done);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 10);
    EXPECT_TRUE(done);

    // The start is the place where the first tween left the object, 10, so half time gives 10 +
    // 0.75 * 10 = 17.5.
    Tweens::MoveLocalX(o.transform(), 20, 1);  // quad-out by default: 3/4 of the way at half time
    Seconds(0.5f);
    EXPECT_NEAR(o.transform().localPosition().x, 17.5f, 0.05);
}

TEST_F(TweenRuns, YoyoLoopReturnsToItsStartAndDelayHoldsTheStart) {
    GameObject& o = Make("o");
    o.transform().SetLocalScale({1, 1, 1});
    // Each loop is one leg of 0.5 seconds: the delay lasts until 0.25, the scale reaches 2 at 0.75
    // and is back at 1 at 1.25, which are the three moments read below.
    Tweens::Scale(o.transform(), 2, 0.5f).SetLoops(2, engine::LoopType::Yoyo).SetDelay(0.25f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
    Seconds(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 2, 0.01);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
}

TEST_F(TweenRuns, EndlessLoopsKeepGoingUntilKilledWithTheirTarget) {
    GameObject& o = Make("o");
    GameObject& other = Make("other");
    Tweens::RotateLocal(o.transform(), 90, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    Tweens::MoveLocalY(o.transform(), 3, 0.5f).SetLoops(-1);
    Tweens::MoveLocalY(other.transform(), 3, 1);
    // Ten seconds make 20 loops for the endless tweens, while the single tween of the other object
    // ends after 1.
    Seconds(10);
    EXPECT_EQ(engine().tweens().Count(&o), 2);
    EXPECT_EQ(Tweens::Kill(o), 2);
    // The rotation is read after Kill, so the check below says that it no longer changes, not at
    // what angle it had to stop.
    const float stopped = o.transform().localRotation();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(o.transform().localRotation(), stopped);
    EXPECT_EQ(engine().tweens().Count(&other), 0) << "the other object's tween finished on its own";
}

TEST_F(TweenRuns, PauseAndPlayAllTweensOfATarget) {
    GameObject& o = Make("o");
    auto& tint = o.AddComponent<Tint>();
    Tweens::Fade(tint, 0, 1).SetEase(Ease::Linear);
    Tweens::MoveLocalX(o.transform(), 1, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(Tweens::Pause(tint), 1) << "the fade belongs to the image, not to the transform";
    EXPECT_EQ(Tweens::Pause(o), 1);
    Seconds(0.5f);
    EXPECT_NEAR(tint.color.a, 0.5f, 0.01);
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 0.01);
    // Only the fade goes on, from alpha 0.5 down to 0. The move stays paused at half way, since
    // Play picks by owner as Pause does.
    Tweens::Play(tint);
    Seconds(0.5f);
    EXPECT_NEAR(tint.color.a, 0, 0.01);
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 0.01);
}

TEST_F(TweenRuns, TweensKeepRunningWhileInactiveAndDieWithTheirTarget) {
    GameObject& o = Make("o");
    bool done = false;
    Tweens::MoveLocalX(o.transform(), 1, 0.5f).OnComplete([&] { done = true; });
    o.SetActive(false);
    Seconds(0.6f);
    EXPECT_TRUE(done);

    GameObject& gone = Make("gone");
    // The wait below outlasts the tween's 0.5 seconds, so a tween that survived its target would
    // reach the callback and fail the test.
    Tweens::MoveLocalX(gone.transform(), 1, 0.5f).OnComplete([&] { ADD_FAILURE() << "ran after destruction"; });
    GameObject::Destroy(&gone);
    Seconds(0.6f);
}

TEST_F(TweenRuns, GameTimeTweensStandStillAtTimeScaleZeroWhileRealTimeOnesGoOn) {
    GameObject& game = Make("game");
    GameObject& real = Make("real");
    engine::Time::SetTimeScale(0);
    Tweens::MoveLocalX(game.transform(), 1, 0.5f);
    // SetUpdate(true) puts this tween on real time, so it ends within the second in which the
    // other gets no game time at all.
    Tweens::MoveLocalX(real.transform(), 1, 0.5f).SetUpdate(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(game.transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(real.transform().localPosition().x, 1);
    engine::Time::SetTimeScale(1);
    // None of the tween's 0.5 seconds were used up while the scale was 0, so it needs its full
    // length now.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(game.transform().localPosition().x, 1);
}

TEST_F(TweenRuns, ShakeRotationComesBackToWhereItStood) {
    GameObject& o = Make("o");
    o.transform().SetLocalRotation(10);
    Tweens::ShakeRotation(o.transform(), 0.5f, 20, 10, 90, true);
    float widest = 0;
    // The shake ends where it began, so the swing has to be sampled frame by frame. Its widest
    // point must exceed 1, to prove that anything moved, and stay within the 20 passed in the
    // call.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(o.transform().localRotation() - 10));
    }
    EXPECT_GT(widest, 1);
    EXPECT_LE(widest, 20);
    EXPECT_FLOAT_EQ(o.transform().localRotation(), 10);
}

TEST_F(TweenRuns, ConfiguredAnimationPlaysPausesAndRunsBackwardsFromMidway) {
    GameObject& o = Make("o");
    auto& animation = o.AddComponent<engine::TweenAnimation>();
    animation.animationType = engine::TweenAnimationType::LocalMove;
    animation.endValue = {0, 10, 0};
    animation.duration = 1;
    animation.ease = Ease::Linear;
    animation.autoPlay = false;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0) << "no autoplay";

    animation.Play();
    // At 10 units a second, 0.6 seconds lead to 6, and 0.3 seconds backwards from there lead to 3.
    // The tolerance of 0.2 leaves room for time passing in whole frames.
    Seconds(0.6f);
    EXPECT_NEAR(o.transform().localPosition().y, 6, 0.2);
    animation.PlayBackwards();
    Seconds(0.3f);
    EXPECT_NEAR(o.transform().localPosition().y, 3, 0.2) << "backwards from where it stands";
    animation.Pause();
    Seconds(0.5f);
    EXPECT_NEAR(o.transform().localPosition().y, 3, 0.2);
    animation.PlayBackwards();
    // From 3 down to 0 takes only 0.3 seconds; the surplus must not carry the object below its
    // start.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0);
    animation.Play();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 10);
    animation.PlayBackwards();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0) << "a finished animation can still close";

    animation.Kill();
    animation.Play();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0) << "kill removes it for good";
}

TEST_F(TweenRuns, ConfiguredAnimationOfADestroyedTargetAnimatesNothing) {
    GameObject& holder = Make("holder");
    GameObject& target = Make("target");
    auto& animation = holder.AddComponent<engine::TweenAnimation>();
    // In the test above no target is set and the animation moves its own object. A target that was
    // set and then destroyed must not be taken for an unset one, or Play would move the holder.
    animation.target = &target;
    animation.animationType = engine::TweenAnimationType::LocalMove;
    animation.endValue = {5, 0, 0};
    animation.autoPlay = false;
    GameObject::Destroy(&target);
    Frames(1);
    animation.Play();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(holder.transform().localPosition().x, 0) << "the holder is not the target";
}

}  // namespace
