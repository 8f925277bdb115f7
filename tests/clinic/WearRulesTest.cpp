/*
 * Drags clinic tools onto targets and checks how contact wears the targets down, what sounds it
 * plays and when the step completes. A test usually prepares and tags its target, starts the
 * level, attaches a contact counter, drags the tool and waits for a number of contact steps.
 * Waiting by steps instead of frames matters because fades and sounds are counted per physics
 * step. Targets that start below zero alpha skip the fading, so their first contact shows the
 * removal rules directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/frontend/SoundManager.h"
#include "tests/clinic/ClinicStepTest.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using WearRulesTest = ClinicStepTest;

// Each wearing pair: at every physics step of contact, one fade of the target's alpha by `amount`
// over `seconds`.
struct WearCase {
    const char* tool;
    // Goes to both Target and StartLevel, so the target belongs to the task that is started.
    int task;
    const char* target;
    // A share of full alpha: 0.2 takes an unworn target from 1 to 0.8.
    float amount;
    float seconds;
};

class WearStepTest : public WearRulesTest, public ::testing::WithParamInterface<WearCase> {
protected:
    // The target is made and tagged before the level starts, and `tool` is used only after that.
    // The brush's target needs the tag \"dirt\" in addition to its name.
    GameObject& StartOnTarget() {
        const WearCase& c = GetParam();
        GameObject& target = Target(c.task, c.target);
        if (std::string(c.tool) == "Brush") target.SetTag("dirt");
        StartLevel(c.task, c.tool);
        return target;
    }
};

TEST_P(WearStepTest, EveryPhysicsStepOfContactStartsOneFade) {
    GameObject& target = StartOnTarget();
    ContactSteps& steps = CountContacts(target);
    GrabAndDrag(*tool, kPatient);
    // The drag itself may already have brought some contact, so the wait is for four steps more
    // than the count so far.
    UntilContactSteps(steps, steps.count + 4);  // held still: the contact persists
    auto* image = target.GetComponent<engine::Image>();
    // One running tween per counted step, those during the drag included. This holds only while
    // the first fade is still running, so the wait must stay shorter than the shortest fade time
    // of 0.5 s.
    EXPECT_EQ(steps.count, engine::Engine::Current().tweens().Count(image)) << "no fade has ended yet";
    EXPECT_LT(image->color.a, 1);
    EXPECT_TRUE(target.activeSelf());
}

// For the brush, 0.8 over 0.5 s: after 0.25 s the alpha must still be above 0.21, so it cannot
// have jumped to its end, and 0.3 s later it must be 0.2. The extra 0.05 s makes sure that the
// fade has ended.
TEST_P(WearStepTest, OneStepOfContactFadesByTheAmountOverTheFadeTime) {
    const WearCase& c = GetParam();
    GameObject& target = StartOnTarget();
    ContactSteps& steps = CountContacts(target);
    GrabAndDrag(*tool, kAside);
    // The tool is already being dragged when the target is put under it, so the contact starts at
    // a known moment and not somewhere along the drag.
    target.transform().SetPosition(tool->transform().position());
    UntilContactSteps(steps, 1);
    target.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);  // the touch was brief
    Seconds(c.seconds / 2);
    EXPECT_GT(target.GetComponent<engine::Image>()->color.a, 1 - c.amount + 0.01f);
    Seconds(c.seconds / 2 + 0.05f);
    EXPECT_FLOAT_EQ(1 - c.amount, target.GetComponent<engine::Image>()->color.a);
}

// The tool names serve as test names; gtest wants these unique within the suite and free of spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Pairs, WearStepTest,
                         ::testing::Values(WearCase{"tissue", 3, "sliva", 0.2f, 0.5f},
                                           WearCase{"Brush", 4, "dirt", 0.8f, 0.5f},
                                           WearCase{"sucker", 7, "cavity", 0.1f, 1.0f},
                                           WearCase{"tissueInner", 24, "water", 0.1f, 1.0f},
                                           WearCase{"Perfume", 10, "smell", 0.2f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.tool); });

// The sound of each wearing pair: the tissues and the perfume restart theirs at every step of
// contact, the brush and the sucker only start theirs when it is not playing; the release stops
// all but the perfume's.
struct WearSoundCase {
    const char* tool;
    int task;
    const char* target;
    // Used twice: as the name of the SoundManager's child that holds the source and as the clip
    // name to count.
    const char* source;
    bool restartsEachStep;
    bool stopsAtRelease;
};

class WearSoundTest : public WearRulesTest, public ::testing::WithParamInterface<WearSoundCase> {};

TEST_P(WearSoundTest, WearingPlaysTheToolsSoundAndTheReleaseStopsIt) {
    const WearSoundCase& c = GetParam();
    GameObject& target = Target(c.task, c.target);
    if (std::string(c.tool) == "Brush") target.SetTag("dirt");
    StartLevel(c.task, c.tool);
    ContactSteps& steps = CountContacts(target);
    GrabAndDrag(*tool, kPatient);
    UntilContactSteps(steps, steps.count + 3);
    const engine::AudioSource& source = *SoundManager::instance()->gameObject().FindChild(c.source)
                                             ->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    // At 5 counted steps the tissue must have been played 5 times and the brush once.
    EXPECT_EQ(c.restartsEachStep ? steps.count : 1, Played(c.source));
    Release();
    // The perfume's source loops, so with no stop at release it must still be playing here.
    EXPECT_EQ(!c.stopsAtRelease, source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pairs, WearSoundTest,
                         ::testing::Values(WearSoundCase{"tissue", 3, "sliva", "tissue", true, true},
                                           WearSoundCase{"tissueInner", 24, "water", "tissue", true, true},
                                           WearSoundCase{"Brush", 4, "dirt", "brush", false, true},
                                           WearSoundCase{"sucker", 7, "cavity", "Drill", false, true},
                                           WearSoundCase{"Perfume", 10, "smell", "perfume", true, false}),
                         [](const auto& info) { return std::string(info.param.tool); });

// A target is removed at the first step of contact at which its alpha is already below zero;
// an alpha of exactly zero still gets one more fade.
struct RemovalCase {
    // The alpha before the first contact; the test looks at the outcome of that one step.
    float alpha;
    bool removed;
};

class RemovalTest : public WearRulesTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, DirtSpotIsRemovedOnlyOnceItsAlphaIsBelowZero) {
    GameObject& dirt = Make("dirt", tasks[4].DefectedImage.get());
    dirt.SetTag("dirt");
    auto& image = dirt.AddComponent<engine::Image>();
    image.color.a = GetParam().alpha;
    dirt.AddComponent<engine::BoxCollider2D>().isTrigger = true;
    StartLevel(4, "Brush");
    ContactSteps& steps = CountContacts(dirt);
    GrabAndDrag(*tool, kPatient);
    // One step is enough to tell the two outcomes apart: either the spot is removed and counted
    // with no fade started, or it stays, uncounted, with one fade running.
    UntilContactSteps(steps, 1);
    EXPECT_EQ(!GetParam().removed, dirt.activeSelf());
    EXPECT_EQ(GetParam().removed ? 1 : 0, manager->TotalToothoff);
    EXPECT_EQ(GetParam().removed ? 0 : 1, engine::Engine::Current().tweens().Count(&image));
}

// The rows lie on both sides of the limit: 0 still fades, while -0.01 is removed.
INSTANTIATE_TEST_SUITE_P(Alphas, RemovalTest,
                         ::testing::Values(RemovalCase{0.5f, false}, RemovalCase{0.0f, false},
                                           RemovalCase{-0.01f, true}));

class BrushingTest : public WearRulesTest, public ::testing::WithParamInterface<int> {
protected:
    // `count` dirt spots on one place of the teeth, each worn down to below zero already.
    std::vector<GameObject*> WornDirt(int count) {
        std::vector<GameObject*> spots;
        for (int i = 0; i < count; ++i) {
            GameObject& spot = Make("spot" + std::to_string(i), tasks[4].DefectedImage.get());
            spot.SetTag("dirt");
            // Below zero from the start, so a spot goes at its first contact and the total does
            // not depend on fade times.
            spot.AddComponent<engine::Image>().color.a = -0.5f;
            spot.AddComponent<engine::BoxCollider2D>().isTrigger = true;
            spots.push_back(&spot);
        }
        return spots;
    }
    // A removed spot is switched off but not destroyed, so the pointers stay good to read and
    // activeSelf tells the two apart.
    static int StillThere(const std::vector<GameObject*>& spots) {
        int left = 0;
        for (GameObject* spot : spots)
            left += spot->activeSelf() ? 1 : 0;
        return left;
    }
};

TEST_P(BrushingTest, ExactlyTheTwentySecondSpotCompletesTheBrushing) {
    const int spotsOnTeeth = GetParam();
    const auto spots = WornDirt(spotsOnTeeth);
    StartLevel(4, "Brush");
    GrabAndDrag(*tool, kPatient);
    Seconds(0.2f);
    // Completion stops the counting at 22. With 21 spots all go and the step stays open; with 22
    // all go and it completes; with 23 it completes as well, but one spot is left because the
    // contact no longer counts.
    const int expectedGone = std::min(spotsOnTeeth, 22);
    EXPECT_EQ(expectedGone, manager->TotalToothoff);
    EXPECT_EQ(spotsOnTeeth - expectedGone, StillThere(spots));
    EXPECT_EQ(spotsOnTeeth >= 22, StepAndTaskDone());
    EXPECT_EQ(spotsOnTeeth < 22, handler().isCollisionAllowed) << "the completed brushing ends the drag";
}

INSTANTIATE_TEST_SUITE_P(SpotsOnTheTeeth, BrushingTest, ::testing::Values(21, 22, 23));

// A fade that goes on after the brush has left can take a spot below zero; it is counted then,
// and the 22nd such spot still finishes the brushing.
TEST_F(WearRulesTest, DirtFadedBelowZeroAfterTheBrushLeftIsRemovedAndCounted) {
    // One brush fade of 0.8 takes this spot from 0.5 to -0.3, so it ends below zero without a
    // second touch.
    GameObject& dirt = Target(4, "spot", 0.5f);
    dirt.SetTag("dirt");
    StartLevel(4, "Brush");
    // Puts the total one short, so that this single spot is the 22nd.
    manager->TotalToothoff = 21;
    ContactSteps& steps = CountContacts(dirt);
    GrabAndDrag(*tool, kAside);
    dirt.transform().SetPosition(tool->transform().position());
    UntilContactSteps(steps, 1);
    dirt.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);  // the brush moved on
    Release();
    // The fade lasts 0.5 s. The checks at 0.4 s and 0.6 s lie on either side of its end: the spot
    // is still there before it and gone after it, although the tool was released long before.
    Seconds(0.4f);
    EXPECT_TRUE(dirt.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(dirt.activeSelf());
    EXPECT_EQ(22, manager->TotalToothoff);
    EXPECT_TRUE(StepAndTaskDone());
}

TEST_F(WearRulesTest, BrieflyTouchedDirtKeepsItsFadedAlphaAndWearsOnFromThereLater) {
    GameObject& dirt = Target(4, "spot");
    dirt.SetTag("dirt");
    StartLevel(4, "Brush");
    ContactSteps& steps = CountContacts(dirt);
    GrabAndDrag(*tool, kPatient);
    UntilContactSteps(steps, 1);
    DragOn(kAside, 2);
    // Longer than the 0.5 s fade, so the alpha read next is final.
    Seconds(1);
    const float faded = Alpha(dirt);
    // A fade of 0.8 from 1 ends at 0.2, and a touch this short has to end close to that.
    EXPECT_NEAR(0.2f, faded, 0.05f);
    EXPECT_TRUE(dirt.activeSelf());
    // Read while the brush is away, so the wait below needs a contact from the second visit.
    const int before = steps.count;
    DragOn(kPatient, 2);
    UntilContactSteps(steps, before + 1);
    Seconds(1);
    EXPECT_LT(Alpha(dirt), faded);
}

TEST_F(WearRulesTest, SuckerCompletesItsStepAQuarterSecondAfterTheCavityIsGone) {
    // Already below zero, so the first step of contact removes the cavity and starts the delay.
    GameObject& cavity = Target(7, "cavity", -0.2f);
    StartLevel(7, "sucker");
    ASSERT_TRUE(ColliderOn(cavity)) << "the sucker step opens its target";
    ContactSteps& steps = CountContacts(cavity);
    GrabAndDrag(*tool, kPatient);
    UntilContactSteps(steps, 1);
    EXPECT_FALSE(cavity.activeSelf());
    EXPECT_TRUE(handler().IsTaskCompleted) << "its next step needs a fresh grab";
    EXPECT_TRUE(handler().ISDragPause);
    EXPECT_FALSE(StepAndTaskDone());
    // The checks at 0.2 s and 0.3 s enclose the quarter second. Until it is over the drag stays
    // paused and the step open; afterwards the pause is lifted, while IsTaskCompleted stays true.
    Seconds(0.2f);
    EXPECT_FALSE(StepAndTaskDone());
    Seconds(0.1f);
    EXPECT_TRUE(StepAndTaskDone());
    EXPECT_FALSE(handler().ISDragPause);
    EXPECT_TRUE(handler().IsTaskCompleted);
}

// The pairs that complete their step and task at once when the target is worn away.
struct WornAwayCase {
    const char* tool;
    int task;
    const char* target;
    // The checks that differ from pair to pair, run after the common ones; a lambda leaves the
    // parameters it does not use unnamed.
    std::function<void(GameObject& target, GameObject& tool, WearRulesTest& scene)> expect;
};

class WornAwayTest : public WearRulesTest, public ::testing::WithParamInterface<WornAwayCase> {};

TEST_P(WornAwayTest, WornAwayTargetCompletesTheStepAndTaskAndSendsTheToolBack) {
    const WornAwayCase& c = GetParam();
    // At -0.1 the target goes at its first contact, so the completion can be checked after a
    // single step.
    GameObject& target = Target(c.task, c.target, -0.1f);
    StartLevel(c.task, c.tool);
    ContactSteps& steps = CountContacts(target);
    GrabAndDrag(*tool, kPatient);
    UntilContactSteps(steps, 1);
    EXPECT_TRUE(StepAndTaskDone());
    EXPECT_FALSE(handler().ISDragPause);
    EXPECT_FALSE(handler().isCollisionAllowed);
    EXPECT_TRUE(handler().DisableDrag) << "gliding back";
    c.expect(target, *tool, *this);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, WornAwayTest,
    ::testing::Values(WornAwayCase{"tissue", 3, "sliva",
                                   [](GameObject& saliva, GameObject&, WearRulesTest&) {
                                       EXPECT_FALSE(saliva.activeSelf());
                                       // Found by its place among the children of the saliva's
                                       // parent, so a change in the order of those children breaks
                                       // this check.
                                       EXPECT_TRUE(saliva.parent()->GetChild(6)->activeSelf())
                                           << "the wiped face shows";
                                       const auto& played = engine::EventRecorder::particles();
                                       // Guards the call to back(), which needs at least one
                                       // entry. A failed ASSERT leaves just this lambda, not the
                                       // whole test.
                                       ASSERT_FALSE(played.empty());
                                       EXPECT_EQ(0, played.back().position.z) << "the stars play at the saliva, on z 0";
                                   }},
                      WornAwayCase{"tissueInner", 24, "water",
                                   [](GameObject& water, GameObject&, WearRulesTest&) {
                                       // The wiped water is judged by its collider, unlike the
                                       // saliva, whose whole object has to be switched off.
                                       EXPECT_FALSE(water.GetComponent<engine::BoxCollider2D>()->enabled());
                                   }},
                      WornAwayCase{"Perfume", 10, "smell",
                                   [](GameObject&, GameObject& perfume, WearRulesTest&) {
                                       EXPECT_TRUE(perfume.GetChild(1)->activeSelf()) << "the cap is back on";
                                       EXPECT_FALSE(perfume.GetChild(2)->activeSelf()) << "the spray is off";
                                   }}),
    [](const auto& info) { return std::string(info.param.tool); });

TEST_F(WearRulesTest, ContactCountsOnlyAfterTheFirstDragMove) {
    GameObject& dirt = Target(4, "spot");
    dirt.SetTag("dirt");
    StartLevel(4, "Brush");
    // Under the tool's edge, off the point pressed on its grab handle.
    const float edge = 110 * engine::Canvas::WorldUnitsPerCanvasUnit();
    // With the sizes from MakeTool and MakeTarget the tool reaches 80 units from its centre and
    // the spot 50, so at 110 apart they overlap by 20, while the spot begins 60 units from the
    // pressed centre. SetPosition takes world units, hence the conversion of the edge.
    dirt.transform().SetPosition(tool->transform().position() + Vec3{edge, 0, 0});
    ContactSteps& steps = CountContacts(dirt);
    PressOn(*tool);  // the grab switches the tool's collider on
    Seconds(0.5f);
    // Shows that contact really took place, so the unchanged alpha below is due to the lack of a
    // move and not to a lack of touch.
    EXPECT_GT(steps.count, 0);
    EXPECT_FLOAT_EQ(1, Alpha(dirt)) << "held without moving";
    // The first move of the drag; 20 units upwards keep the tool on the spot, and from here on
    // contact has to wear it.
    MoveTo(PointerAt() + Vec3{0, 20, 0});
    const int before = steps.count;
    UntilContactSteps(steps, before + 1);
    // A fade starts from the current alpha, so it needs some time before the loss can be seen.
    Seconds(0.1f);
    EXPECT_LT(Alpha(dirt), 1);
}

// The same contact is tried in three phases: at rest before a drag, during a short drag, and at
// rest after it. Only the middle one may change the alpha.
TEST_F(WearRulesTest, ToolRestingOnItsTargetAfterTheDragDoesNothing) {
    GameObject& dirt = Target(4, "spot");
    dirt.SetTag("dirt");
    StartLevel(4, "Brush");
    tool->GetChild(0)->GetComponent<GrabObject_Tool>()->SetEnabled(false);  // its collider stays on
    tool->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
    // The dirt lies at the tool's place in the palette, so the tool comes to rest on it again when
    // it returns after the release.
    dirt.transform().SetPosition(tool->transform().position());
    ContactSteps& steps = CountContacts(dirt);
    Seconds(0.5f);
    EXPECT_GT(steps.count, 0);
    EXPECT_FLOAT_EQ(1, Alpha(dirt)) << "resting in the palette before any drag";

    GrabAndDrag(*tool, kAside, 3);
    // DragOn takes canvas points, so the dirt's world position is converted first. A single frame
    // for the way back keeps the touch short.
    DragOn(CanvasRoot()->transform().InverseTransformPoint(dirt.transform().position()), 1);
    Frames(3);  // a touch short enough for its fades to end above zero
    Release();
    Seconds(1);  // back home, on the dirt; the drag's fades have run out
    const float afterDrag = Alpha(dirt);
    EXPECT_LT(afterDrag, 1);
    const int before = steps.count;
    Seconds(2);
    EXPECT_GT(steps.count, before + 50) << "the contact goes on";
    // Exact equality is meant: one more fade during these two seconds would lower the alpha.
    EXPECT_FLOAT_EQ(afterDrag, Alpha(dirt));
    EXPECT_TRUE(dirt.activeSelf());
}

// Leaving the cavity and releasing the tool are separate events: the first switches off children 2
// and 3, and only the second stops the looping drill sound.
TEST_F(WearRulesTest, SuckerLeavingTheCavityHidesTheSuctionButTheSoundGoesOnUntilTheRelease) {
    Target(7, "cavity");
    StartLevel(7, "sucker");
    GrabAndDrag(*tool, kPatient);
    // Gives the contact time to take effect before the children and the sound are looked at.
    Seconds(0.1f);
    EXPECT_TRUE(tool->GetChild(2)->activeSelf());
    EXPECT_TRUE(tool->GetChild(3)->activeSelf());
    auto& drill = *SoundManager::instance()->Drill;
    EXPECT_TRUE(drill.isPlaying());
    DragOn(kAside, 3);
    // Lets physics notice that the tool has left the cavity.
    Frames(3);
    EXPECT_FALSE(tool->GetChild(2)->activeSelf());
    EXPECT_FALSE(tool->GetChild(3)->activeSelf());
    EXPECT_TRUE(drill.isPlaying());
    Release();
    EXPECT_FALSE(drill.isPlaying());
}

}  // namespace
