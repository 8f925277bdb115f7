/*
 * Drives a GameManager through clinic levels and checks how it gathers steps, arms tools, turns
 * palette pages, times its effects and refuses bad tables. A test describes tasks with SetTask and
 * then calls StartLevel, in that order, because the steps are gathered as the level starts. It
 * then reports progress with toolTaskCompleted for the tool and taskCompleted for the task, or
 * with FinishStep, which carries the level on to its next step. Results are read from the
 * manager's public counters, from what is active or enabled in the scene, and from the recorded
 * particles, sounds and log lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animation/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"
#include "platform/AppMetrica.h"
#include "platform/DesktopAppMetrica.h"
#include "tests/clinic/ClinicLevelFixture.h"

namespace {

using clinic_testing::ClinicLevelFixture;
using clinic_testing::StepSpec;
using engine::EventRecorder;

using GameManagerTest = ClinicLevelFixture;

// Tells whether a tool is armed for dragging. The component is dereferenced unchecked, so the tool
// must have a drag handler.
bool HandlerOn(engine::GameObject& tool) { return tool.GetComponent<GameManagerDragHandler>()->enabled(); }

TEST_F(GameManagerTest, GathersStepsTaskByTaskAndCompletesTasksInLevelOrder) {
    SetTask(3, {{"tissue"}});
    SetTask(5, {{"UpperBlackTeeth", false, false}});
    SetTask(10, {{"magnify"}, {"Perfume"}});
    GameManager& gm = StartLevel({3, 5, 10});

    ASSERT_EQ(gm.UseabletoolsList.size(), 4u);
    const char* order[] = {"tissue", "UpperBlackTeeth", "magnify", "Perfume"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(gm.UseabletoolsList[i].ToolObject->name(), order[i]);
    // Four steps but three listed tools: the tooth's first flag is false, which keeps its step out
    // of the palette list.
    EXPECT_EQ(gm.ListableTools.size(), 3u);
    EXPECT_EQ(gm.totalTask, 3);
    EXPECT_EQ(gm.CurrentTask, 3);

    const int expectedCurrent[] = {5, 10, 10};
    for (int done = 1; done <= 3; ++done) {
        // Read before the call, because taskCompleted moves CurrentTask on at once and the picture
        // to check belongs to the task just done.
        const int task = gm.CurrentTask;
        gm.taskCompleted();
        EXPECT_FALSE(gm.AllTask[static_cast<size_t>(task)].DefectedImage->activeSelf());
        EXPECT_EQ(gm.CompletedTask, done);
        EXPECT_EQ(gm.CurrentTask, expectedCurrent[done - 1]) << "the last task keeps its value";
    }
}

TEST_F(GameManagerTest, TaskReportedDoneAfterTheLastOneIsRefusedWithAClearMessage) {
    SetTask(11, {{"sucker"}, {"sucker"}});  // both steps complete the task: the scene breaks the rule
    GameManager& gm = StartLevel({11});
    gm.taskCompleted();
    // CompletedTask already equals the level's single task here, so this report is only logged and
    // changes neither the count nor the current task.
    gm.taskCompleted();
    EXPECT_EQ(gm.CompletedTask, 1);
    EXPECT_EQ(gm.CurrentTask, 11);
    EXPECT_TRUE(engine::Log::Contains("a task was reported done after all 1 tasks of level 1"));
}

TEST_F(GameManagerTest, ChosenPatientsFacePicturesServeTheFaceTasks) {
    SetTask(0, {{"scissor"}});
    SetTask(3, {{"tissue"}});
    GameManager& gm = StartLevel({0, 3}, 1);
    engine::GameObject& face = Face(1);

    EXPECT_TRUE(characters[1]->activeSelf());
    EXPECT_FALSE(characters[0]->activeSelf());
    // Child index and task number do not run in parallel: child 3 serves task 0 and child 0 serves
    // task 3, while 1 and 2 match. Reordering the children of a face would therefore hand tasks
    // the wrong pictures.
    EXPECT_EQ(gm.AllTask[0].DefectedImage.get(), face.GetChild(3));
    EXPECT_EQ(gm.AllTask[1].DefectedImage.get(), face.GetChild(1));
    EXPECT_EQ(gm.AllTask[2].DefectedImage.get(), face.GetChild(2));
    EXPECT_EQ(gm.AllTask[3].DefectedImage.get(), face.GetChild(0));
    EXPECT_EQ(gm.AllTask[3].ClearedImage.get(), face.GetChild(6));
    EXPECT_EQ(gm.LeftMask.get(), face.GetChild(4));
    EXPECT_EQ(gm.RightMask.get(), face.GetChild(5));
    // These are the targets of the ice bag (1 and 2) and the mask (4 and 5). Their colliders come
    // on at the first move of the tool's drag, so they have to be off when the level starts.
    for (size_t child : {1, 2, 4, 5}) EXPECT_FALSE(ColliderOn(*face.GetChild(child))) << child;

    EXPECT_TRUE(face.GetChild(3)->activeSelf()) << "bandage: part of the level";
    EXPECT_TRUE(face.GetChild(0)->activeSelf()) << "saliva: part of the level";
    EXPECT_FALSE(face.GetChild(6)->activeSelf()) << "wiped face hidden until the saliva is gone";
    EXPECT_FALSE(face.GetChild(1)->activeSelf()) << "swelling: not in the level";
    // Task 3 now points at the face's picture, so showing and hiding no longer reaches the picture
    // the scene had set for it.
    EXPECT_TRUE(Picture(3).activeSelf()) << "the scene's own pictures are left as they were";
}

TEST_F(GameManagerTest, TasksOutsideTheLevelShowTheirHealthyPicture) {
    SetTask(4, {{"Brush"}});
    // Task 11 has a step in the table but is not listed in the level, so its step is not gathered
    // and the sucker stays disarmed.
    SetTask(11, {{"sucker"}});
    StartLevel({4});
    EXPECT_TRUE(Picture(4).activeSelf());
    EXPECT_FALSE(Cleared(4).activeSelf());
    EXPECT_FALSE(Picture(11).activeSelf());
    EXPECT_TRUE(Cleared(11).activeSelf());
    EXPECT_FALSE(HandlerOn(Tool("sucker")));
}

TEST_F(GameManagerTest, OpeningAStepArmsItsToolAndMarksIt) {
    SetTask(11, {{"sucker"}});
    SetTask(12, {{"sucker"}});
    GameManager& gm = StartLevel({11, 12});
    engine::GameObject& sucker = Tool("sucker");

    EXPECT_TRUE(HandlerOn(sucker));
    EXPECT_TRUE(sucker.GetComponent<engine::TweenAnimation>()->IsPlaying());
    EXPECT_TRUE(ColliderOn(Picture(11))) << "the sucker's target is the task's own picture";
    EXPECT_FALSE(ColliderOn(Picture(12)));
    // Two places are involved: the point kept for the completion effect is the target picture's,
    // while the stars that mark the opened step play at the tool.
    EXPECT_EQ(gm.ParticlePos, Picture(11).transform().position());
    EXPECT_EQ(EventRecorder::particles().back().system, "Canvas/StarsParticle");
    EXPECT_EQ(EventRecorder::particles().back().position, sucker.transform().position());

    gm.toolTaskCompleted(true);
    EXPECT_FALSE(HandlerOn(sucker));
    EXPECT_FALSE(sucker.GetComponent<engine::TweenAnimation>()->IsPlaying());
    gm.taskCompleted();
    // Just past the 0.5 s between steps. The same tool is armed again, but the collider switched
    // on is now that of the new current task's picture.
    Seconds(0.6f);
    EXPECT_EQ(gm.CurruntTool, 1);
    EXPECT_TRUE(HandlerOn(sucker));
    EXPECT_TRUE(ColliderOn(Picture(12)));
}

// A finished step's tool stops its idle turning to and fro standing as the scene stood it, not at the
// angle the turning had reached; the next step with the same tool turns it again.
TEST_F(GameManagerTest, AFinishedStepsToolRestsUprightAndTurnsAgainWhenItsNextStepOpens) {
    SetTask(11, {{"sucker"}});
    SetTask(12, {{"sucker"}});
    // The tween is set up before StartLevel because opening the first step already starts it
    // playing.
    auto& wobble = *Tool("sucker").GetComponent<engine::TweenAnimation>();
    wobble.animationType = engine::TweenAnimationType::LocalRotate;
    wobble.endValueFloat = 8;
    wobble.duration = 0.8f;
    wobble.loops = -1;
    wobble.loopType = engine::LoopType::Yoyo;
    GameManager& gm = StartLevel({11, 12});
    const engine::Transform& sucker = Tool("sucker").transform();
    // 0.3 s is within the first 0.8 s leg of the yoyo, so the tool is caught at an angle between
    // rest and 8, where a stop without a reset would show.
    Seconds(0.3f);
    ASSERT_GT(sucker.localRotation(), 1) << "turning while its step is open";
    gm.toolTaskCompleted(true);
    EXPECT_EQ(sucker.localRotation(), 0);
    gm.taskCompleted();
    // The next step opens 0.5 s after the task is done. The first wait ends at 0.4 s, before it;
    // the second ends at 0.8 s, when the tool has been turning again for about 0.3 s.
    Seconds(0.4f);
    EXPECT_EQ(sucker.localRotation(), 0) << "at rest until its next step opens";
    Seconds(0.4f);
    EXPECT_GT(sucker.localRotation(), 1);
}

// Which tools, when their step opens, switch on the collider of the task's own picture (their target).
struct TargetCase {
    const char* tool;
    bool opensTarget;
};

class GameManagerTargetTest : public ClinicLevelFixture, public testing::WithParamInterface<TargetCase> {};

// The cases differ only in the tool's name. Task 11 with tool "A" goes first so that the collider
// of picture 12 can be seen off before its own step opens; a level starting with task 12 could not
// show that change.
TEST_P(GameManagerTargetTest, OpeningTheStepSwitchesOnTheTaskPicturesColliderOnlyForItsTargetingTools) {
    SetTask(11, {{"A"}});
    SetTask(12, {{GetParam().tool}});
    StartLevel({11, 12});
    EXPECT_FALSE(ColliderOn(Picture(12)));
    FinishStep();
    EXPECT_EQ(GetParam().opensTarget, ColliderOn(Picture(12)));
    EXPECT_FALSE(ColliderOn(Picture(11))) << "only the current task's picture";
}

INSTANTIATE_TEST_SUITE_P(Tools, GameManagerTargetTest,
                         testing::Values(TargetCase{"holefiller", true}, TargetCase{"sucker", true},
                                         TargetCase{"tweezer_4", true}, TargetCase{"braces", true},
                                         TargetCase{"XRay", false}, TargetCase{"Oxygen", false},
                                         TargetCase{"tissueInner", false}),
                         [](const auto& info) { return std::string(info.param.tool); });

// Every step shows its hint as it opens, the first one too, so a child sees where to start; a
// tapped step's hint as well as a dragged one's.
class GameManagerOpenHintTest : public ClinicLevelFixture, public testing::WithParamInterface<bool> {};

TEST_P(GameManagerOpenHintTest, HintShowsAsEachStepOpens) {
    const bool dragable = GetParam();
    SetTask(11, {{"A", true, true, true}});
    // One parameter sets both flags, so the tapped variant is neither listed in the palette nor
    // draggable. The last flag gives the step a hint.
    SetTask(12, {{"B", dragable, dragable, true}});
    StartLevel({11, 12});
    engine::GameObject& first = *canvas->FindChild("AHint");
    engine::GameObject& second = *canvas->FindChild("BHint");
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    FinishStep();
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Steps, GameManagerOpenHintTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dragged" : "Tapped"; });

// For a step that is not draggable the button takes the place of the drag handler: it is enabled
// when the step opens and disabled when the tool reports its work done.
TEST_F(GameManagerTest, TappedStepsUseTheirButton) {
    SetTask(5, {{"UpperBlackTeeth", false, false}});
    GameManager& gm = StartLevel({5});
    auto* button = Tool("UpperBlackTeeth").GetComponent<engine::Button>();
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(HandlerOn(Tool("UpperBlackTeeth")));
    gm.toolTaskCompleted(true);
    EXPECT_FALSE(button->enabled());
}

TEST_F(GameManagerTest, MaskStepShowsItsIndication) {
    SetTask(1, {{"MaskSplash"}, {"IceBag"}});
    StartLevel({1});
    EXPECT_TRUE(indicationForMask->activeSelf());
}

// Pages hold three tools and follow the palette's child order, not the order of the steps. With
// the children C, A, B, D, page 0 shows C, A and B from left to right and page 1 shows D alone, so
// four tools make two pages.
TEST_F(GameManagerTest, FourPaletteToolsPageInChildOrder) {
    for (int t = 0; t < 4; ++t) SetTask(11 + t, {{std::string(1, static_cast<char>('A' + t))}});
    PaletteOrder({"C", "A", "B", "D"});
    GameManager& gm = StartLevel({11, 12, 13, 14});
    EXPECT_EQ(gm.totalToolsIteration, 2);

    EXPECT_FALSE(Tool("D").activeSelf());
    EXPECT_FLOAT_EQ(PaletteX("C"), -350);
    EXPECT_FLOAT_EQ(PaletteX("A"), 0);
    EXPECT_FLOAT_EQ(PaletteX("B"), 350);
    EXPECT_FLOAT_EQ(Tool("A").transform().localPosition().y, 5) << "y and z are kept";
    EXPECT_FLOAT_EQ(Tool("A").transform().localPosition().z, 2);

    FinishStep();
    FinishStep();
    EXPECT_EQ(gm.CurrentToolsIteration, 0);
    // The third finished step opens D's, the fourth listed tool, and that turns the page. After
    // two finished steps C's was open, still on page 0.
    FinishStep();
    EXPECT_EQ(gm.CurrentToolsIteration, 1);
    EXPECT_TRUE(Tool("D").activeSelf());
    EXPECT_FALSE(Tool("A").activeSelf());
    EXPECT_FLOAT_EQ(PaletteX("D"), 0);
}

// Spacing depends on how many tools share the page: a lone tool stands at 0, two stand at -200 and
// 200, and three at -350, 0 and 350.
TEST_F(GameManagerTest, TwoToolsOnAPageStandApart) {
    SetTask(11, {{"A"}});
    SetTask(12, {{"B"}});
    StartLevel({11, 12});
    EXPECT_FLOAT_EQ(PaletteX("A"), -200);
    EXPECT_FLOAT_EQ(PaletteX("B"), 200);
}

TEST_F(GameManagerTest, StepOffThePaletteOnAMultipleOfThreeTurnsThePage) {
    SetTask(3, {{"tissue"}});
    SetTask(4, {{"Brush", false}});
    GameManager& gm = StartLevel({3, 4});
    EXPECT_TRUE(Tool("tissue").activeSelf());
    FinishStep();
    // The brush step is not listed, so it does not advance this number. It stays at 0, which
    // counts as a multiple of three, and the page turns although only one tool is listed.
    EXPECT_EQ(gm.iteratebaleToolNumber, 0);
    EXPECT_EQ(gm.CurrentToolsIteration, 1);
    EXPECT_FALSE(Tool("tissue").activeSelf()) << "page 1 is empty";
    EXPECT_TRUE(Tool("Brush").activeSelf());
}

// The brush tapped for its toothpaste before it brushes: the tap is not listed, but the brush is,
// so the page that holds it stays.
TEST_F(GameManagerTest, StepThatTapsAPaletteToolOpensOnThePageThatHoldsIt) {
    SetTask(3, {{"tissue"}});
    SetTask(4, {{"Brush", false, false}, {"Brush"}});
    GameManager& gm = StartLevel({3, 4});
    FinishStep();
    EXPECT_EQ(gm.iteratebaleToolNumber, 0);
    EXPECT_EQ(gm.CurrentToolsIteration, 0);
    EXPECT_TRUE(Tool("Brush").activeSelf());
    FinishStep();
    // The brush's own listed step is open now. It is the second listed tool, which still belongs
    // to page 0.
    EXPECT_EQ(gm.CurrentToolsIteration, 0);
    EXPECT_TRUE(Tool("Brush").activeSelf());
}

TEST_F(GameManagerTest, PaletteStepAfterAPageTurnedByAStepOffThePaletteOpensOnItsOwnPage) {
    for (int t = 0; t < 4; ++t) SetTask(11 + t, {{std::string(1, static_cast<char>('A' + t))}});
    SetTask(15, {{"unit sucker", false}});
    SetTask(16, {{"E"}});
    GameManager& gm = StartLevel({11, 12, 13, 14, 15, 16});
    // A, B and C fill page 0, and D and E page 1. Opening D turns to page 1. The unlisted step
    // then opens with the number still at 3, a multiple of three, and turns once more, to page 2.
    // Opening E has to come back to page 1.
    for (int step = 0; step < 4; ++step) FinishStep();
    EXPECT_EQ(gm.CurrentToolsIteration, 2) << "the step off the palette turned to the empty page 2";
    FinishStep();
    EXPECT_EQ(gm.CurrentToolsIteration, 1);
    EXPECT_TRUE(Tool("E").activeSelf()) << "the last tool can be reached";
    EXPECT_TRUE(Tool("D").activeSelf());
}

struct AdCase {
    const char* name;
    std::vector<std::string> tools;  // one task each
    int stepsBeforeAd;               // steps completed when the ad starts
    int differentAtAd, sameAtAd;     // the counters then
};

class GameManagerAdTest : public ClinicLevelFixture, public testing::WithParamInterface<AdCase> {};

// A finished step is compared with the one after it. A, B, C, D gives three differences after
// three steps, which starts the ad. A, A, A, A, B gives three repeats after three steps without an
// ad; it starts at the fourth step, when B differs, with the counters at 1 and 3.
TEST_P(GameManagerAdTest, SimpleLoadingShowsHalfASecondAfterTheCountingStep) {
    const AdCase& c = GetParam();
    std::vector<int> tasks;
    for (size_t i = 0; i < c.tools.size(); ++i) {
        SetTask(11 + static_cast<int>(i), {{c.tools[i]}});
        tasks.push_back(11 + static_cast<int>(i));
    }
    GameManager& gm = StartLevel(tasks);
    for (int i = 0; i < c.stepsBeforeAd - 1; ++i) {
        FinishStep();
        EXPECT_FALSE(simpleLoading->activeSelf());
    }
    // The counting step is reported by hand instead of through FinishStep, whose wait would run
    // past the moments checked below.
    gm.toolTaskCompleted(true);
    gm.taskCompleted();
    EXPECT_EQ(gm.AdCounter_D, c.differentAtAd);
    EXPECT_EQ(gm.AdCounter_S, c.sameAtAd);
    // Checked at 0.45, 0.55, 2.95 and 3.05 s after the step: the screen comes on at about 0.5 s
    // and stays for about 2.5 s. The counters are back at zero once it has gone.
    Seconds(0.45f);
    EXPECT_FALSE(simpleLoading->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(simpleLoading->activeSelf());
    Seconds(2.4f);
    EXPECT_TRUE(simpleLoading->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(simpleLoading->activeSelf());
    EXPECT_EQ(gm.AdCounter_D, 0);
    EXPECT_EQ(gm.AdCounter_S, 0);
}

INSTANTIATE_TEST_SUITE_P(Counters, GameManagerAdTest,
                         testing::Values(AdCase{"ThreeDifferent", {"A", "B", "C", "D"}, 3, 3, 0},
                                         AdCase{"ThreeSameThenDifferent", {"A", "A", "A", "A", "B"}, 4, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, LastStepCountsForNoAd) {
    SetTask(11, {{"A"}});
    SetTask(12, {{"B"}});
    GameManager& gm = StartLevel({11, 12});
    FinishStep();
    EXPECT_EQ(gm.AdCounter_D, 1);
    // The last step has no following tool to compare with, so neither counter moves.
    FinishStep();
    EXPECT_EQ(gm.AdCounter_D, 1);
    EXPECT_EQ(gm.AdCounter_S, 0);
}

TEST_F(GameManagerTest, PausedStepCompletesOnceWhenResumed) {
    SetTask(27, {{"braces", true, true, true}});
    SetTask(28, {{"Oxygen"}});
    GameManager& gm = StartLevel({27, 28});
    gm.EnableIndicationForTool(true);
    // Passing false pauses the step: the tool is disarmed and its hint hidden, but no next step is
    // scheduled. One second is twice the delay between steps, so a wrongly scheduled step would
    // have opened by the check.
    gm.toolTaskCompleted(false);
    EXPECT_FALSE(HandlerOn(Tool("braces")));
    EXPECT_FALSE(canvas->FindChild("bracesHint")->activeSelf());
    Seconds(1);
    EXPECT_EQ(gm.CurruntTool, 0) << "the step stays open";
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/Sparkles"), 0);

    gm.toolTaskCompleted(true);
    gm.taskCompleted();
    Seconds(1);
    EXPECT_EQ(gm.CurruntTool, 1);
    // Counted over the whole test, so one of each also shows that the pause played no completion
    // effect.
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/Sparkles"), 1);
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/Hearts"), 1);
    EXPECT_EQ(EventRecorder::particles().back().system, "Canvas/StarsParticle") << "next step opened once";
}

TEST_F(GameManagerTest, CompletionParticlesPlayWhereTheTaskPictureStoodWhenTheStepOpened) {
    SetTask(11, {{"sucker"}});
    SetTask(12, {{"A"}});
    GameManager& gm = StartLevel({11, 12});
    const engine::Vec3 where = Picture(11).transform().position();
    // Moving the picture after its step opened separates the remembered point from the picture's
    // present position, which would otherwise be equal.
    Picture(11).transform().SetPosition({9, 9, 0});
    gm.toolTaskCompleted(true);
    ASSERT_EQ(EventRecorder::CountParticles("Canvas/Sparkles"), 1);
    // Other systems, such as the stars, are recorded too, so the entries are picked by name. The
    // count asserted above keeps the loop from passing with nothing to compare.
    for (const auto& played : EventRecorder::particles()) {
        if (played.system == "Canvas/Sparkles") {
            EXPECT_EQ(played.position, where);
        }
    }
}

// Task 3 is done on the face and task 4 in the mouth, so the two steps lie on either side of the
// switch: the mouth is hidden during the first and appears when the second opens.
TEST_F(GameManagerTest, OpenMouthShowsFromTheFirstTaskInsideTheMouth) {
    SetTask(3, {{"tissue"}});
    SetTask(4, {{"Brush", true, true, true}});
    GameManager& gm = StartLevel({3, 4});
    EXPECT_FALSE(openMouth->activeSelf());
    FinishStep();
    EXPECT_TRUE(openMouth->activeSelf());
    EXPECT_TRUE(canvas->FindChild("BrushHint")->activeSelf()) << "the brush shows its hint when its step opens";
    EXPECT_EQ(gm.CurrentTask, 4);
}

TEST_F(GameManagerTest, LevelStartingInsideTheMouthOpensItAtOnce) {
    SetTask(24, {{"tissueInner"}});
    StartLevel({24});
    EXPECT_TRUE(openMouth->activeSelf());
}

TEST_F(GameManagerTest, LevelCompleteCelebratesThenGoesHome) {
    SetTask(24, {{"tissueInner"}});
    GameManager& gm = StartLevel({24});
    gm.toolTaskCompleted(true);
    gm.taskCompleted();
    // The celebration starts about 0.5 s after the last task: nothing is logged at 0.45 s, and at
    // 0.55 s the log line, the confetti and the mouth's backwards tween are all there.
    Seconds(0.45f);
    EXPECT_FALSE(engine::Log::Contains("LevelCompleted"));
    Seconds(0.1f);
    EXPECT_TRUE(engine::Log::Contains("LevelCompleted"));
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/ConfetiShower"), 1);
    EXPECT_TRUE(openMouth->GetComponent<engine::TweenAnimation>()->tween()->IsBackwards());

    std::ifstream reports(platform::DesktopAppMetrica::ReportFile());
    std::string line;
    // Only the first line is read, so the level's report must be the first one in the file; an
    // earlier report would be compared in its place.
    ASSERT_TRUE(std::getline(reports, line));
    const auto report = nlohmann::json::parse(line);
    EXPECT_EQ(report["condition"], "Level Complete:");
    EXPECT_EQ(report["stackTrace"], "Level Complete Clinic Scene");

    // The waits now add up to 5.45 s and then 5.55 s, so the loading screen comes about 5 s after
    // the celebration began.
    Seconds(4.9f);
    EXPECT_FALSE(loadingObject->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(loadingObject->activeSelf());
    EXPECT_EQ(loadingObject->GetComponent<Loading>()->sceneToLoad, "Selection");
}

TEST_F(GameManagerTest, SoundsGoThroughTheSoundManagerWhenThereIsOne) {
    auto& speaker = Make("Sound");
    speaker.AddComponent<engine::AudioSource>();
    // The sound manager has to exist before StartLevel, because the first step opens there and its
    // unlock sound is counted.
    auto& sound = speaker.AddComponent<SoundManager>();
    sound.toolUnlock = engine::AudioClip("toolUnlock");
    sound.TaskCompleted = engine::AudioClip("TaskCompleted");
    sound.simplebtn = engine::AudioClip("simplebtn");
    // The same clip fills all 16 slots, so the count does not depend on which slot the effect
    // picks.
    sound.particle.assign(16, engine::AudioClip("particle"));
    SetTask(11, {{"sucker"}});
    SetTask(12, {{"A"}});
    GameManager& gm = StartLevel({11, 12});
    EXPECT_EQ(EventRecorder::CountSounds("toolUnlock"), 1);
    FinishStep();
    EXPECT_EQ(EventRecorder::CountSounds("particle"), 1);
    EXPECT_EQ(EventRecorder::CountSounds("TaskCompleted"), 1);
    EXPECT_EQ(EventRecorder::CountSounds("toolUnlock"), 2);
    gm.playBtnSound();
    EXPECT_EQ(EventRecorder::CountSounds("simplebtn"), 1);
}

TEST_F(GameManagerTest, SecondControllerDestroysItselfAndLeavesTheLevelAlone) {
    SetTask(11, {{"sucker"}});
    GameManager& first = StartLevel({11});
    Make("Second").AddComponent<GameManager>();
    // The frame lets the destruction take effect. The whole object goes, not just the component,
    // as the search by name then finds nothing.
    Frames(1);
    EXPECT_EQ(GameManager::instance.get(), &first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

// Gathered in task order but completed in list order, such a level would hide the picture of
// another task than the one just done.
TEST_F(GameManagerTest, LevelListingItsTasksOutOfOrderIsRefusedNamingTheLevelAndTheEntry) {
    SetTask(3, {{"tissue"}});
    SetTask(11, {{"sucker"}});
    // Entry 1 of the list is the first whose task number is lower than the one before it. The
    // check stops the start before any step is gathered or tool armed, hence the empty list and
    // the disabled handler.
    GameManager& gm = StartLevel({11, 3});
    EXPECT_TRUE(engine::Log::Contains("Levels[1].TaskToPerform[1] is task 3 after task 11"));
    EXPECT_TRUE(engine::Log::Contains("the level does not start"));
    EXPECT_TRUE(gm.UseabletoolsList.empty());
    EXPECT_FALSE(HandlerOn(Tool("tissue")));
}

struct BadTablesCase {
    const char* name;
    int level, character;
    const char* message;
};

class GameManagerBadTablesTest : public ClinicLevelFixture, public testing::WithParamInterface<BadTablesCase> {};

TEST_P(GameManagerBadTablesTest, RefusesToStartWithAClearMessage) {
    const BadTablesCase& c = GetParam();
    SetTask(11, {{"sucker"}});
    // StartLevel takes the character before the level, the reverse of the order in BadTablesCase.
    GameManager& gm = StartLevel({11}, c.character, c.level);
    EXPECT_TRUE(engine::Log::Contains(c.message));
    EXPECT_TRUE(engine::Log::Contains("the level does not start"));
    // A refusal must leave nothing half started: no steps are gathered and the tool of the valid
    // task 11 stays disarmed.
    EXPECT_TRUE(gm.UseabletoolsList.empty());
    EXPECT_FALSE(HandlerOn(Tool("sucker")));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GameManagerBadTablesTest,
    testing::Values(BadTablesCase{"LevelOutOfRange", 7, 0, "level number 7 is out of range: the scene sets 2 levels"},
                    BadTablesCase{"CharacterOutOfRange", 1, 5, "character number 5 is out of range"},
                    BadTablesCase{"NoToolSteps", 0, 0, "the tasks of level 0 have no tool steps"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
