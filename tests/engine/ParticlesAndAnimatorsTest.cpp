/*
 * Plays particle effects and sets animator parameters, then reads back both the component's own
 * state and what EventRecorder noted. Effects are followed through game time, looping and
 * deactivation, with frames standing for time. The animator comes from scene text, so the test
 * also covers parsing and dumping its parameters.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/EventRecorder.h"
#include "engine/core/SceneLoader.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using engine::Animator;
using engine::EventRecorder;
using engine::ParticleSystem;

namespace {

using ParticlesAndAnimators = testing_support::EngineTest;

TEST_F(ParticlesAndAnimators, AParticleEffectFiresWhereItsObjectStandsAndStaysThere) {
    auto& panel = Make("Panel");
    panel.transform().SetLocalPosition({1, 2});
    auto& stars = Make("Stars", &panel).AddComponent<ParticleSystem>();
    // Local (0.5,0) under a panel at (1,2) is (1.5,2) in the world, which is the position the
    // first play records.
    stars.transform().SetLocalPosition({0.5f, 0});
    stars.Play();
    stars.transform().SetPosition({-3, -3});
    // A second record; the first one must keep the old position although the object has moved.
    stars.Play();

    const auto& fired = EventRecorder::particles();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].system, "Panel/Stars");
    EXPECT_EQ(fired[0].position, (engine::Vec3{1.5f, 2, 0}));
    EXPECT_EQ(fired[1].position, (engine::Vec3{-3, -3, 0}));
    EXPECT_EQ(stars.playedAt(), (engine::Vec3{-3, -3, 0}));
    EXPECT_EQ(EventRecorder::CountParticles("Panel/Stars"), 2);
}

TEST_F(ParticlesAndAnimators, APlayLastsItsDurationOfGameTimeUnlessItLoops) {
    auto& burst = Make("Burst").AddComponent<ParticleSystem>();
    burst.duration = 0.5f;
    burst.Play();
    engine::Time::SetTimeScale(0);
    Frames(100);
    EXPECT_TRUE(burst.isPlaying()) << "game time stands still at time scale 0";
    engine::Time::SetTimeScale(1);
    // 0.5 s is 30 frames of 1/60 s; one more leaves room for rounding.
    Frames(31);
    EXPECT_FALSE(burst.isPlaying());

    burst.loop = true;
    burst.Play();
    Frames(300);
    EXPECT_TRUE(burst.isPlaying());
    // A looping effect does not run out by itself, so this is what ends it here.
    burst.gameObject().SetActive(false);
    EXPECT_FALSE(burst.isPlaying()) << "deactivating the object ends the effect";
}

TEST_F(ParticlesAndAnimators, PlayOnAwakeFiresWhenEnabled) {
    auto& object = Make("Confetti");
    // Off before the component is added, so playOnAwake can be set before the component is first
    // enabled.
    object.SetActive(false);
    auto& confetti = object.AddComponent<ParticleSystem>();
    confetti.playOnAwake = true;
    EXPECT_TRUE(EventRecorder::particles().empty());
    object.SetActive(true);
    EXPECT_TRUE(confetti.isPlaying());
}

TEST_F(ParticlesAndAnimators, AnimatorBoolsAreKeptRecordedAndReadFromTheScene) {
    engine::SceneLoader loader(engine().registry());
    auto scene = loader.Parse(nlohmann::json::parse(R"({"objects": [{"name": "Tweezer", "components": [
        {"type": "Animator", "enabled": false, "parameters": [{"name": "On", "value": true}]}]}]})"),
                              "animator.json");
    auto* animator = scene->roots[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_FALSE(animator->GetBool("Cut")) << "an unknown parameter reads false";

    animator->SetBool("On", false);
    animator->SetBool("Cut", true);
    EXPECT_FALSE(animator->GetBool("On"));
    EXPECT_TRUE(animator->GetBool("Cut")) << "set on a disabled animator, added on first use";
    const auto& set = EventRecorder::animatorParameters();
    // Only the two SetBool calls are recorded; the value that came with the scene is not.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1].animator, "Tweezer");
    EXPECT_EQ(set[1].parameter, "Cut");
    EXPECT_TRUE(set[1].value);
    // A parameter added on first use goes behind the ones from the scene, so "Cut" is at index 1.
    EXPECT_EQ(engine().registry().Dump(*animator)["parameters"][1]["name"], "Cut");
}

}  // namespace
