/*
 * Drags tools onto targets through simulated touches and checks what each sub-task does and when.
 * A typical test builds the target, starts a level with one tool, gives the manager the panels it
 * needs and calls TouchWithTool, from whose first contact the time is measured. While a sub-task
 * runs, ISDragPause holds the tool; when the tool is handed back, DisableDrag marks its glide
 * home, and CompletedTask and CurruntTool tell how far the level has moved. The mini-game pieces
 * at the end are dragged in the same way but without a call to StartLevel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/MiniGame_GermsKilling.h"
#include "game/minigames/MiniGame_PasteMaking.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "game/minigames/MiniGame_TeethMaker.h"
#include "tests/clinic/ClinicStepTest.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Length of a frame at 60 per second, used to stop just before or just after an expected moment.
constexpr float kFrame = 1.0f / 60;
// Timers and animations started within one frame may end a few frames apart.
constexpr float kSlack = 4 * kFrame;

// Sub-tasks start from solid touches: the targets here are solid, not triggers.
class SubTaskRulesTest : public ClinicStepTest {
protected:
    // Counts the solid touches its object gets from the tool.
    class Touches : public engine::Component {
    public:
        void OnCollisionEnter2D(engine::Collision2D& collision) override {
            // Contacts with other objects are ignored, so the count is that of the tool alone.
            if (collision.gameObject == tool) ++count;
        }
        const GameObject* tool = nullptr;
        int count = 0;
    };

    // A solid collider reports its contact through OnCollisionEnter2D, which the Touches counter
    // depends on; a trigger would not raise it.
    GameObject& SolidTarget(int task, const std::string& name) {
        GameObject& target = Target(task, name);
        target.GetComponent<engine::BoxCollider2D>()->isTrigger = false;
        return target;
    }

    // Drags the tool beside the patient, then onto the target in one move, and runs frames until
    // the first touch, so that the touch happens on a known frame.
    void TouchWithTool(GameObject& target) {
        auto& touches = target.AddComponent<Touches>();
        touches.tool = tool;
        // Parking the tool first and finding no contact proves that the touch comes from the next
        // move and not from the way there.
        GrabAndDrag(*tool, kAside);
        ASSERT_EQ(0, touches.count);
        DragOn(kPatient, 1);
        // The contact may be reported some frames after the move, so frames run one at a time and
        // stop at the first. The limit of 120, or 2 s, keeps a missed target from looping for
        // ever.
        for (int frame = 0; frame < 120 && touches.count == 0; ++frame)
            Frames(1);
        ASSERT_EQ(1, touches.count);
    }

    // Builds a closed panel: the root is hidden, and the popup sits at child 1 with scale 0.
    // Opening shows the root and grows the popup to 1, which PopupScale reads.
    GameObject& Panel(const std::string& name) {
        GameObject& panel = Make(name, CanvasRoot());
        Make("Dim", &panel);
        Make("Popup", &panel).transform().SetLocalScale(Vec3{0, 0, 0});
        panel.SetActive(false);
        return panel;
    }
    static float PopupScale(GameObject& panel) { return panel.GetChild(1)->transform().localScale().x; }
    // Reads the Image because a sub-task hides its tool by switching off the picture; the object's
    // active state would not tell.
    bool ToolShown() { return tool->GetComponent<engine::Image>()->enabled(); }
};

// The sub-tasks that run on fixed timers: the step and its task complete this long after the
// tool touched its target, and the tool stays paused until then, whatever the finger does. The ice
// bag's hint times its cooling; a step without one cools for as long.
struct TimedCase {
    const char* name;
    const char* tool;
    int task;
    const char* target;
    // Time from the touch to completion, checked with kSlack to either side.
    float seconds;
    bool withHint = true;
};

class TimedSubTaskTest : public SubTaskRulesTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedSubTaskTest, StepAndTaskCompleteTheStatedTimeAfterTheTouch) {
    const TimedCase& c = GetParam();
    GameObject& target = SolidTarget(c.task, c.target);
    if (c.task == 0) {  // the bandage strip falls once cut
        GameObject& strip = Make("BandageStrip", &target);
        strip.AddComponent<engine::Animator>().SetEnabled(false);
        strip.AddComponent<engine::Rigidbody2D>().constraints = engine::RigidbodyConstraints2D::FreezeAll;
        // Puts the strip ahead of any children the target already has, because the cut looks for
        // it at child 0.
        strip.SetSiblingIndex(0);
    }
    StartLevel(c.task, c.tool, c.withHint);
    // Given in every case instead of by task, and before the touch that starts the sub-task.
    manager->waterSuckerobject = &Make("waterSuckerobject", CanvasRoot());
    manager->OxygenPipe = &Make("OxygenPipe", CanvasRoot());
    TouchWithTool(target);
    EXPECT_TRUE(handler().ISDragPause);
    Release();
    // For the tweezer's 1.2 s the step must still be open at 1.133 s and be done at 1.267 s, as
    // kSlack is 4/60 or about 0.067 s.
    Seconds(c.seconds - kSlack);
    EXPECT_FALSE(StepAndTaskDone());
    EXPECT_EQ(0, manager->CompletedTask);
    EXPECT_TRUE(handler().ISDragPause) << "letting go does not end the sub-task";
    Seconds(2 * kSlack);
    EXPECT_TRUE(StepAndTaskDone());
    EXPECT_TRUE(ToolShown());
    EXPECT_TRUE(handler().DisableDrag) << "the tool glides back";
}

// GoogleTest wants unique suffixes made of letters, digits and underscores. The ice bag case
// without a hint shares tool, task and target with left_swell, so the suffix comes from the name
// field and not from the target.
INSTANTIATE_TEST_SUITE_P(
    SubTasks, TimedSubTaskTest,
    ::testing::Values(TimedCase{"bandageCollider", "scissor", 0, "bandageCollider", 6.1f},
                      TimedCase{"left_swell", "IceBag", 1, "left_swell", 4.0f},
                      TimedCase{"right_swell", "IceBag", 2, "right_swell", 4.0f},
                      TimedCase{"swellingWithoutIcePack", "IceBag", 1, "left_swell", 4.0f, false},
                      TimedCase{"grass", "tweezer_3", 19, "grass", 1.2f},
                      TimedCase{"MouthWater", "SuckWater", 25, "MouthWater", 2.5f},
                      TimedCase{"OxygenCol", "Oxygen", 26, "OxygenCol", 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubTaskRulesTest, CutBandageFadesAndItsStripFallsFromFourAndAHalfSecondsOn) {
    GameObject& bandage = SolidTarget(0, "bandageCollider");
    GameObject& strip = Make("BandageStrip", &bandage);
    strip.SetSiblingIndex(0);
    auto& animator = strip.AddComponent<engine::Animator>();
    // Animator off and body frozen is the state before the cut. The touch starts the animator at
    // once, while the body is freed only at 4.5 s.
    animator.SetEnabled(false);
    auto& body = strip.AddComponent<engine::Rigidbody2D>();
    body.constraints = engine::RigidbodyConstraints2D::FreezeAll;
    StartLevel(0, "scissor", true);
    // The Cut flag goes to the hint's own Animator, not to the one on the strip.
    auto& cut = hint->AddComponent<engine::Animator>();
    TouchWithTool(bandage);
    EXPECT_TRUE(cut.GetBool("Cut"));
    EXPECT_TRUE(animator.enabled());
    EXPECT_FALSE(ToolShown());
    // The collider goes along with the picture, so the hidden scissors make no further contacts.
    EXPECT_FALSE(tool->GetComponent<engine::BoxCollider2D>()->enabled());
    // Two frames before the 4.5 s and then four more, so the release has to fall within a window
    // of four frames.
    Seconds(4.5f - 2 * kFrame);
    EXPECT_EQ(engine::RigidbodyConstraints2D::FreezeAll, body.constraints);
    Seconds(4 * kFrame);
    EXPECT_EQ(engine::RigidbodyConstraints2D::None, body.constraints);
    // About 5.5 s after the touch the fade is over, ahead of the 6.1 s at which the step
    // completes.
    Seconds(1);
    EXPECT_NEAR(0, Alpha(bandage), 0.01f);
}

TEST_F(SubTaskRulesTest, IceBagHintGrowsWhileTheSwellingFadesOverThreeSeconds) {
    GameObject& swelling = SolidTarget(1, "left_swell");
    StartLevel(1, "IceBag", true);
    GameObject& frost = Make("Frost", hint);
    // Hidden beforehand, so that the touch can be seen to show it.
    frost.SetActive(false);
    hint->AddComponent<engine::Image>();
    TouchWithTool(swelling);
    EXPECT_TRUE(frost.activeSelf());
    EXPECT_NEAR(0.85f, hint->transform().localScale().x, 0.01f);
    Seconds(1.5f);  // halfway along the library's default ease, three quarters of the way
    // An ease of 1 - (1 - t)² gives 0.75 at t = 0.5. The hint grows from 0.85 to 1.1, so it stands
    // at 0.85 + 0.1875 = 1.0375, and the swelling's alpha has dropped from 1 to 0.25.
    EXPECT_NEAR(0.85f + 0.75f * 0.25f, hint->transform().localScale().x, 0.02f);
    EXPECT_NEAR(0.25f, Alpha(swelling), 0.03f);
    Seconds(1.5f + kFrame);
    EXPECT_NEAR(1.1f, hint->transform().localScale().x, 0.001f);
    EXPECT_FALSE(frost.activeSelf()) << "the frost goes when the growth ends";
    // Growth and fade end at 3 s, but the cooling lasts 4 s, so the step has to be open still.
    EXPECT_FALSE(StepAndTaskDone());
}

// Left 0.5 s, right 0.8 s: the mask goes on, the tool shows again and glides back, and the step
// waits, paused, for the mask to be rubbed off.
struct MaskCase {
    int task;
    const char* mask;
    float seconds;
};

class MaskOnTest : public SubTaskRulesTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskOnTest, MaskToolResumesAfterItsSideDelayAndLeavesTheStepOpen) {
    const MaskCase& c = GetParam();
    // Task 1 is the left side, whose mask is child 4 of the face; task 2 is the right side with
    // child 5.
    GameObject& faceMask = *face->GetChild(c.task == 1 ? 4 : 5);
    faceMask.GetComponent<engine::BoxCollider2D>()->isTrigger = false;
    // Only the picture is off. The object and its collider stay active, since otherwise the tool
    // would have nothing to touch.
    faceMask.GetComponent<engine::Image>()->SetEnabled(false);
    StartLevel(c.task, "MaskSplash", true);
    GameObject& indicator = Make("MaskIndicator", CanvasRoot());
    indicator.SetActive(false);
    (c.task == 1 ? manager->LeftMaskIndicator : manager->RightMaskIndicator) = &indicator;
    // Switched on by hand, so that its hiding at the touch can be seen.
    hint->SetActive(true);
    TouchWithTool(faceMask);
    EXPECT_TRUE(faceMask.GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(ToolShown());
    // The window runs from two frames before the delay to one after it; for the left side's 0.5 s
    // that is 0.467 s to 0.517 s.
    Seconds(c.seconds - 2 * kFrame);
    EXPECT_FALSE(ToolShown());
    EXPECT_TRUE(handler().ISDragPause);
    Seconds(3 * kFrame);
    EXPECT_TRUE(ToolShown());
    EXPECT_TRUE(handler().DisableDrag) << "the tool glides back";
    EXPECT_FALSE(handler().enabled()) << "the step waits for the mask to be rubbed off";
    EXPECT_EQ(0, manager->CompletedTask);
    EXPECT_EQ(0, manager->CurruntTool);
    // A completed step opens the next one after 0.5 s, so twice that time would reveal a step that
    // was completed by mistake.
    Seconds(1);
    EXPECT_EQ(0, manager->CurruntTool) << "no next step opens";
}

INSTANTIATE_TEST_SUITE_P(Sides, MaskOnTest,
                         ::testing::Values(MaskCase{1, "left_mask", 0.5f}, MaskCase{2, "right_mask", 0.8f}),
                         [](const auto& info) { return std::string(info.param.mask); });

TEST_F(SubTaskRulesTest, HoleFillingsOfAVisitTakeTurnsGermShootingCavityFillingGermShooting) {
    GameObject& hole = SolidTarget(7, "HoleToFill");
    StartLevel(7, "holefiller");
    manager->MiniGamePlane = &Panel("MiniGamePlane");
    manager->MiniGameKillingGerms = &Panel("MiniGameKillingGerms");
    // The names mislead here: MiniGameKillingGerms is the panel of the cavity filling and carries
    // MiniGame_TeethFilling, while the germ shooting is in MiniGamePlane.
    manager->MiniGameKillingGerms->AddComponent<MiniGame_TeethFilling>();
    GameObject& glow = *tool->GetChild(4);
    TouchWithTool(hole);
    EXPECT_TRUE(glow.activeSelf());
    // The panel opens 2 s after the touch, checked from two frames before to one after.
    Seconds(2 - 2 * kFrame);
    EXPECT_FALSE(manager->MiniGamePlane->activeSelf());
    Seconds(3 * kFrame);
    EXPECT_TRUE(manager->MiniGamePlane->activeSelf()) << "the first filling opens the germ shooting";
    EXPECT_FALSE(manager->MiniGameKillingGerms->activeSelf());
    Seconds(1 + kFrame);
    EXPECT_FLOAT_EQ(1, PopupScale(*manager->MiniGamePlane));
    EXPECT_FALSE(glow.activeSelf()) << "the glow goes when the panel is open";
    // Closes the first game by hand and then calls the handler directly, so the later fillings
    // need neither a touch nor the 2 s wait.
    manager->MiniGamePlane->SetActive(false);
    handler().onHoleFillingMinigame();
    EXPECT_TRUE(manager->MiniGameKillingGerms->activeSelf()) << "the second opens the cavity filling";
    EXPECT_FALSE(manager->MiniGamePlane->activeSelf());
    manager->MiniGameKillingGerms->SetActive(false);
    handler().onHoleFillingMinigame();
    EXPECT_TRUE(manager->MiniGamePlane->activeSelf()) << "the third the germ shooting again";
    // The counter keeps rising with the fillings and does not go back to zero when the first game
    // comes round again.
    EXPECT_EQ(3, manager->FillingMiniGameToShow);
}

// The mini-games and the braces choice hand the step back; only the magnifier's leaves its task
// open.
struct ResumeCase {
    const char* tool;
    int task;
    // The handler's method that hands the step back. Keeping it as a member pointer lets one test
    // body serve all the tools.
    void (GameManagerDragHandler::*resume)();
    // False for the magnifier, whose step completes while CompletedTask stays at 0.
    bool completesTask;
};

class ResumeTest : public SubTaskRulesTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, HandBackCompletesTheStepAndSendsTheToolHome) {
    const ResumeCase& c = GetParam();
    StartLevel(c.task, c.tool);
    // Open in every case, so that the other tools can be seen to leave it alone.
    manager->InnerMouthMiniGame = &Panel("InnerMouthMiniGame");
    manager->InnerMouthMiniGame->SetActive(true);
    // Takes the tool away from its home, so that there is a way for it to glide back.
    GrabAndDrag(*tool, kAside);
    handler().ISDragPause = true;  // as the sub-task left it
    (handler().*c.resume)();
    EXPECT_FALSE(handler().ISDragPause);
    EXPECT_TRUE(handler().DisableDrag);
    EXPECT_FALSE(handler().enabled());
    EXPECT_EQ(c.completesTask ? 1 : 0, manager->CompletedTask);
    Seconds(0.6f);
    EXPECT_EQ(1, manager->CurruntTool) << "the next step opens 0.5 s later";
    // The flag doubles as the expected state of the panel: still open for the three tools that
    // complete their task, closed for the magnifier.
    EXPECT_EQ(c.completesTask, manager->InnerMouthMiniGame->activeSelf()) << "only the magnifier closes its game";
}

INSTANTIATE_TEST_SUITE_P(
    HandBacks, ResumeTest,
    ::testing::Values(ResumeCase{"holefiller", 8, &GameManagerDragHandler::resumeGamePlayAfterHoleFillingMiniGame,
                                 true},
                      ResumeCase{"XRay", 23, &GameManagerDragHandler::onXrayComplete, true},
                      ResumeCase{"braces", 27, &GameManagerDragHandler::onEndBraces, true},
                      ResumeCase{"magnify", 10, &GameManagerDragHandler::resumeAfterMegnifyingWork, false}),
    [](const auto& info) { return std::string(info.param.tool); });

TEST_F(SubTaskRulesTest, XRayPulsesUntilTheCrackHasFadedInThenStopsWhereItIsAndOpensTheToothMaker) {
    GameObject& crack = SolidTarget(23, "crack");
    // The crack starts invisible, so an alpha of 1 later proves that it has faded in.
    crack.GetComponent<engine::Image>()->color.a = 0;
    StartLevel(23, "XRay");
    // A known starting scale, against which any movement of the pulse shows.
    tool->transform().SetLocalScale(Vec3{0.8f, 0.8f, 1});
    manager->MiniGameTeethAssembling = &Make("MiniGameTeethAssembling", CanvasRoot());
    manager->MiniGameTeethAssembling->SetActive(false);
    TouchWithTool(crack);
    Seconds(0.5f);
    EXPECT_NE(0.8f, tool->transform().localScale().x) << "the pulse runs";
    // With the 0.5 s already run this is 3.43 s after the touch, and the next wait ends at 3.57 s,
    // so the tooth maker has to open at about 3.5 s.
    Seconds(3 - kSlack);
    EXPECT_FALSE(manager->MiniGameTeethAssembling->activeSelf());
    Seconds(2 * kSlack);
    EXPECT_FLOAT_EQ(1, Alpha(crack));
    EXPECT_TRUE(manager->MiniGameTeethAssembling->activeSelf());
    // The pulse stops wherever it happens to be, so no fixed scale can be expected. Two readings
    // half a second apart have to agree instead.
    const float pausedAt = tool->transform().localScale().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(pausedAt, tool->transform().localScale().x);
    EXPECT_TRUE(handler().ISDragPause) << "the tooth maker hands the step back";
}

TEST_F(SubTaskRulesTest, XRayOnACrackWithoutAPictureSaysSoAndStillOpensTheToothMaker) {
    // Built by hand beside the task's defected image, because SolidTarget would give it the Image
    // that this test needs to be absent.
    GameObject& crack = Make("crack", tasks[23].DefectedImage->parent());
    crack.AddComponent<engine::BoxCollider2D>().size = {100, 100};
    StartLevel(23, "XRay");
    manager->MiniGameTeethAssembling = &Make("MiniGameTeethAssembling", CanvasRoot());
    manager->MiniGameTeethAssembling->SetActive(false);
    TouchWithTool(crack);
    EXPECT_TRUE(engine::Log::Contains("crack '" + crack.Path() + "', which has no Image"));
    // The same 3.5 s as with a picture: the opening does not hang on a fade that cannot run.
    Seconds(3.5f + kSlack);
    EXPECT_TRUE(manager->MiniGameTeethAssembling->activeSelf());
}

TEST_F(SubTaskRulesTest, BracesOpenTheirChoiceAndTheToolWaitsOnTheTeeth) {
    GameObject& brace = SolidTarget(27, "Brace");
    StartLevel(27, "braces");
    manager->BracesPopUp = &Panel("BracesPopUp");
    TouchWithTool(brace);
    // Taken at the touch and compared 1.1 s after the finger has let go, which shows that the tool
    // neither falls nor glides home while the choice is open.
    const Vec3 touchedAt = tool->transform().localPosition();
    EXPECT_TRUE(manager->BracesPopUp->activeSelf());
    EXPECT_FALSE(handler().enabled()) << "the step is paused until braces are chosen";
    Release();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(1, PopupScale(*manager->BracesPopUp));
    EXPECT_EQ(touchedAt, tool->transform().localPosition());
    EXPECT_EQ(0, manager->CompletedTask);
}

TEST_F(SubTaskRulesTest, MagnifierOpensTheInnerMouthHalfASecondAfterTouchingTheSmell) {
    // The collider is left as Target makes it, so Touches, which counts solid contacts, is not
    // used and the 0.5 s is measured from the end of the drag.
    Target(10, "smell");
    StartLevel(10, "magnify");
    manager->InnerMouthMiniGame = &Panel("InnerMouthMiniGame");
    GrabAndDrag(*tool, kPatient);
    Seconds(0.5f - 2 * kFrame);
    EXPECT_FALSE(manager->InnerMouthMiniGame->activeSelf());
    Seconds(3 * kFrame);
    EXPECT_TRUE(manager->InnerMouthMiniGame->activeSelf());
    EXPECT_TRUE(handler().ISDragPause);
}

// --- The mini-game pieces ----------------------------------------------------------------------

class MiniGamePieceTest : public SubTaskRulesTest {
protected:
    // Replaces the fixture's tool with the new piece, so the helpers that work on the tool apply
    // to it.
    GameObject& Piece(const std::string& name, const std::string& tag = "Untagged") {
        tool = &MakeTool(name, {0, 0, 0}, tag);
        return *tool;
    }
    // Places stand at kPatient, so a drag there reaches them unless a test moves them. The solid
    // flag chooses between a collision and a trigger event.
    GameObject& Place(const std::string& name, bool solid, const std::string& tag = "Untagged") {
        GameObject& place = MakeTarget(name, kPatient, 1, tag);
        place.GetComponent<engine::BoxCollider2D>()->isTrigger = !solid;
        return place;
    }
};

TEST_F(MiniGamePieceTest, GunShrinksAGermFromItsOwnScaleAndTheLastKillSendsItOff) {
    GameObject& game = Make("MiniGameKillingGerms", CanvasRoot());
    auto& filling = game.AddComponent<MiniGame_TeethFilling>();
    filling.Particles = &Make("Particles", CanvasRoot()).AddComponent<engine::ParticleSystem>();
    GameObject& gun = Piece("gun");
    gun.transform().SetLocalScale(Vec3{2, 2, 1});
    GameObject& germ = Place("germ", false);
    auto& body = Make("GermBody", &game).AddComponent<engine::Rigidbody2D>();  // the one germ of the game
    body.simulated = false;
    // With a single body in the list the first kill is also the last, which ends the objective.
    filling.Germs = {&body};
    Frames(1);
    GrabAndDrag(gun, kPatient);
    Seconds(0.1f);
    EXPECT_GT(germ.transform().localScale().x, 1.0f) << "towards 2 - 0.3, not towards 1 - 0.3";
    Seconds(1.5f);
    EXPECT_FALSE(germ.activeSelf());
    EXPECT_EQ(1, filling.NumberOfGermsKilled);
    EXPECT_TRUE(HandlerOf(gun).DragObjectiveCompleted);
    // Child 1 of the gun shows the firing.
    EXPECT_FALSE(gun.GetChild(1)->activeSelf()) << "the firing stops";
}

TEST_F(MiniGamePieceTest, IngredientReactsOnlyToItsOwnPlaceAndGlidesBackTwoSecondsLater) {
    GameObject& game = Make("MiniGamePanel", CanvasRoot());
    auto& paste = game.AddComponent<MiniGame_PasteMaking>();
    paste.IndicationHand = &Make("IndicationHand", &game);
    GameObject& mint = Piece("mint", "Ingredient");
    GameObject& lemon = Place("lemon", false);
    // The two places differ in name alone, and the one that shares the ingredient's name is its
    // own. It is moved to kAside further down, which leaves the lemon alone at kPatient.
    GameObject& place = Place("mint", false);
    Make("filled", &place).SetActive(false);
    place.transform().SetLocalPosition(kAside);
    Frames(1);
    GrabAndDrag(mint, kPatient);
    // Several frames over the lemon give a wrong match time to show.
    Frames(5);
    EXPECT_TRUE(lemon.GetComponent<engine::BoxCollider2D>()->enabled()) << "another ingredient's place is ignored";
    EXPECT_FALSE(HandlerOf(mint).ISDragPause);
    DragOn(kAside, 1);
    EXPECT_TRUE(HandlerOf(mint).ISDragPause);
    // With its collider off, the filled place takes no second ingredient.
    EXPECT_FALSE(place.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(place.GetChild(0)->activeSelf());
    EXPECT_FALSE(paste.IndicationHand->activeSelf());
    // The pause has to last until 2 s after the landing, give or take kSlack.
    Seconds(2 - kSlack);
    EXPECT_TRUE(HandlerOf(mint).ISDragPause);
    Seconds(2 * kSlack);
    EXPECT_FALSE(HandlerOf(mint).ISDragPause);
    EXPECT_TRUE(HandlerOf(mint).DisableDrag) << "it glides back";
}

// A tooth part fits only an outline showing its own picture.
class PartFitTest : public MiniGamePieceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PartFitTest, PartFitsAnOutlineOfTheSameSprite) {
    const bool same = GetParam();
    GameObject& maker = Make("MiniGameTeethAssembling", CanvasRoot());
    maker.AddComponent<MiniGame_TeethMaker>().Particles =
        &Make("Particles", CanvasRoot()).AddComponent<engine::ParticleSystem>();
    GameObject& part = Piece("piece", "parts");
    part.GetComponent<engine::Image>()->sprite = "tooth_piece_1";
    GameObject& outline = Place("outline", true, "parts");
    auto* image = outline.GetComponent<engine::Image>();
    image->sprite = same ? "tooth_piece_1" : "tooth_piece_2";
    // The outline is invisible until it is filled, yet its collider still takes the part's touch.
    image->SetEnabled(false);
    // A fit turns the outline upright, from 30 to 0, so the angle also tells whether the part was
    // accepted.
    outline.transform().SetLocalRotation(30);
    Frames(1);
    GrabAndDrag(part, kPatient);
    Seconds(0.6f);
    // A matching sprite shows the outline, removes the part and leaves the angle at 0. With the
    // other sprite the outline stays hidden, the part stays and the angle is still 30.
    EXPECT_EQ(same, image->enabled());
    EXPECT_EQ(!same, part.activeSelf());
    EXPECT_NEAR(same ? 0 : 30, outline.transform().localRotation(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sprites, PartFitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Same" : "Other"; });

TEST_F(MiniGamePieceTest, EmptyTubeFilledAtTheNozzleShowsThePasteAndGoes) {
    Make("MiniGamePanel", CanvasRoot()).AddComponent<MiniGame_PasteMaking>();
    GameObject& tube = Piece("emptyTube");
    GameObject& nozzle = Place("fillingNozel", true);
    // Three hidden children are needed to see that the filling shows the first and the third and
    // passes over the one between them.
    for (int i = 0; i < 3; ++i)
        Make("part" + std::to_string(i), &nozzle).SetActive(false);
    Frames(1);
    GrabAndDrag(tube, kPatient);
    Frames(3);
    EXPECT_TRUE(nozzle.GetChild(0)->activeSelf());
    EXPECT_FALSE(nozzle.GetChild(1)->activeSelf());
    EXPECT_TRUE(nozzle.GetChild(2)->activeSelf());
    EXPECT_FALSE(tube.activeSelf());
}

TEST_F(MiniGamePieceTest, SqueezedPimpleGoesWithItsChildAndReportsToTheInnerMouthGame) {
    GameObject& game = Make("InnerMouthMiniGame", CanvasRoot());
    auto& germs = game.AddComponent<MiniGame_GermsKilling>();
    auto& particles = Make("Particles", CanvasRoot()).AddComponent<engine::ParticleSystem>();
    germs.Particles = &particles;
    GameObject& remover = Piece("pimpleRemover");
    GameObject& pimple = Place("pimple", false);
    GameObject& swelling = Make("swelling", &pimple);
    Frames(1);
    GrabAndDrag(remover, kPatient);
    Seconds(2);
    EXPECT_FALSE(pimple.activeSelf());
    // activeSelf takes no account of the parent, so the child has to have been switched off itself
    // and not merely hidden along with the pimple.
    EXPECT_FALSE(swelling.activeSelf());
    // The game's particles have been moved to the pimple. A deactivated object keeps its
    // transform, so the two places can still be compared.
    EXPECT_EQ(pimple.transform().position(), particles.transform().position());
}

}  // namespace
