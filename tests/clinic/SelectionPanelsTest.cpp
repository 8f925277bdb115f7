/*
 * Plays the clinic's choice panels against a GameManager: a tap or a direct call opens a panel,
 * the test passes one of its buttons to the manager, and sprites, popup scale and task counters
 * are checked as simulated time runs. SetUp builds the panels for each test, and Start wires them
 * and the sprite names into the manager. A test that needs a level lays out its tasks with
 * BlackTooth or SetTask before it calls Start. Sounds and particle bursts are counted through
 * EventRecorder, messages through the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/RewardedVideoAdCaller.h"
#include "game/clinic/BracesSelection.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/Minigame_PerfumeSelection.h"
#include "game/clinic/Minigame_teetheSelection.h"
#include "game/frontend/SoundManager.h"
#include "tests/clinic/ClinicLevelFixture.h"

namespace {

using clinic_testing::ClinicLevelFixture;
using engine::EventRecorder;
using engine::GameObject;

// Task indices, used alike by SetTask, Cleared and the list given to Start.
constexpr int kUpperTeeth = 5, kLowerTeeth = 6, kSmell = 10;
// Number of buttons in a panel and of names in a sprite list alike, so the button names 0 to 3 are
// the valid indices. The bad-name test expects this 4 in its message.
constexpr int kChoices = 4;

// The clinic's three choice panels (four choices each, choice 1 locked), the rewarded-video
// trigger and a sound manager, around a level that the test picks.
class SelectionPanelsTest : public ClinicLevelFixture {
protected:
    void SetUp() override {
        ClinicLevelFixture::SetUp();
        MakeSounds();
        Make("RewardedVideo").AddComponent<RewardedVideoAdCaller>();
        // The member pointer tells MakePanel which button list of the component to fill, since
        // this panel calls its list teethBtns and the other two call theirs Buttons.
        teeth = &MakePanel<Minigame_teetheSelection>("TeethSelectionPanel", &Minigame_teetheSelection::teethBtns);
        perfumes =
            &MakePanel<Minigame_PerfumeSelection>("PerfumeSelectionMiniGame", &Minigame_PerfumeSelection::Buttons);
        braces = &MakePanel<BracesSelection>("BracesPopUp", &BracesSelection::Buttons);
        // A chosen tooth or brace appears as the sprite of its task's cleared object, which
        // therefore needs an Image whichever task a test picks.
        for (int task = 0; task < kTasks; ++task)
            Cleared(task).AddComponent<engine::Image>();
    }

    // Starts the level and then gives the manager its panels and one sprite name per choice.
    // Button i picks entry i, so choice 2 means tooth_new_2, tool_perfume_2 with perfume_cap_2, or
    // braces_2.
    GameManager& Start(const std::vector<int>& tasks) {
        GameManager& gm = StartLevel(tasks);
        gm.TeethSelectionPanel = teeth;
        gm.PerfumeSelectionMiniGame = perfumes;
        gm.BracesPopUp = braces;
        for (int i = 0; i < kChoices; ++i) {
            gm.ToothList.push_back("tooth_new_" + std::to_string(i));
            gm.perfumeList.push_back("tool_perfume_" + std::to_string(i));
            gm.perfumeCapList.push_back("perfume_cap_" + std::to_string(i));
            gm.BracesList.push_back("braces_" + std::to_string(i));
        }
        return gm;
    }

    // A black tooth: a tapped step whose tooth falls by its physics body.
    void BlackTooth(int task, const std::string& name) {
        SetTask(task, {{name, false, false, true}});
        // Without gravity the tooth hangs in place until the second tap sets the scale to 2. Its
        // rotation of 180 lets a test tell a shake that returns to its start from one that ends at
        // 0.
        Tool(name).AddComponent<engine::Rigidbody2D>().gravityScale = 0;
        Tool(name).transform().SetLocalRotation(180);
    }

    // Relies on the layout from MakePanel: child 0 of a panel is the dim background, child 1 the
    // popup, and the popup's children are the buttons in order.
    static GameObject& Choice(GameObject& panel, int number) { return *panel.GetChild(1)->GetChild(number); }
    // Not the opposite of ButtonsOff: each demands the same state of all the buttons, so with some
    // on and some off both return false.
    static bool ButtonsOn(GameObject& panel) {
        for (int i = 0; i < kChoices; ++i)
            if (!Choice(panel, i).GetComponent<engine::Button>()->enabled()) return false;
        return true;
    }
    static bool ButtonsOff(GameObject& panel) {
        for (int i = 0; i < kChoices; ++i)
            if (Choice(panel, i).GetComponent<engine::Button>()->enabled()) return false;
        return true;
    }
    // Opening and closing scale the popup and not the panel's root, so this is the scale to watch.
    static float BodyScale(GameObject& panel) { return panel.GetChild(1)->transform().localScale().x; }
    static const std::string& Sprite(GameObject& object) { return object.GetComponent<engine::Image>()->sprite; }

    GameObject* teeth = nullptr;
    GameObject* perfumes = nullptr;
    GameObject* braces = nullptr;

private:
    void MakeSounds() {
        GameObject& speaker = Make("Sound");
        speaker.AddComponent<engine::AudioSource>();
        auto& sound = speaker.AddComponent<SoundManager>();
        sound.tapTeeth = engine::AudioClip("tapTeeth");
        sound.simplebtn = engine::AudioClip("simplebtn");
        // Sixteen copies of one clip, so that an index from 0 to 15 finds a sound.
        sound.particle.assign(16, engine::AudioClip("particle"));
    }

    // Builds a hidden panel whose buttons are named "0" to "3" and enters them in the component's
    // list in that order. The name matters as much as the position, because the manager reads the
    // choice from it.
    template <class Panel>
    GameObject& MakePanel(const std::string& name, ChoicePanel::Buttons Panel::*buttons) {
        GameObject& panel = Make(name, canvas);
        Make("Dim", &panel);
        GameObject& body = Make("Popup", &panel);
        // Scale 0 is the closed state; an opened popup grows from here to 1.
        body.transform().SetLocalScale({0, 0, 0});
        auto& component = panel.AddComponent<Panel>();
        for (int i = 0; i < kChoices; ++i) {
            GameObject& button = Make(std::to_string(i), &body);
            button.AddComponent<engine::Image>();
            (component.*buttons).emplace_back(&button.AddComponent<engine::Button>());
            // The lock is a button's child 0 and is present on every button, but active on choice
            // 1 only. Its active state is what makes a choice locked.
            Make("Lock", &button).SetActive(i == 1);
        }
        // Hidden once it is complete, so that a later activeSelf of true shows that the panel was
        // opened.
        panel.SetActive(false);
        return panel;
    }
};

TEST_F(SelectionPanelsTest, ABlackToothShakesAtTheFirstTapFallsAtTheSecondAndTheThirdOnlySounds) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    GameManager& gm = Start({kUpperTeeth});
    GameObject& tooth = Tool("UpperBlackTeeth");
    GameObject& hint = *gm.UseabletoolsList[0].ToolHint;
    hint.SetActive(true);

    gm.onClickBlackteethButton(&tooth);
    Seconds(0.25f);
    EXPECT_NE(tooth.transform().localRotation(), 180) << "shaking";
    // At 0.55 s after the tap the shake is over, and the gravity must still be 0: one tap loosens
    // the tooth without dropping it.
    Seconds(0.3f);
    EXPECT_NEAR(tooth.transform().localRotation(), 180, 0.01f) << "the shake ends where it began";
    EXPECT_EQ(tooth.GetComponent<engine::Rigidbody2D>()->gravityScale, 0);

    gm.onClickBlackteethButton(&tooth);
    EXPECT_EQ(tooth.GetComponent<engine::Rigidbody2D>()->gravityScale, 2);
    EXPECT_FALSE(hint.activeSelf());
    // Checking 0.05 s before the delay ends pins it from below as well as from above.
    Seconds(0.75f);
    EXPECT_FALSE(teeth->activeSelf());
    Seconds(0.05f);
    ASSERT_TRUE(teeth->activeSelf()) << "the panel opens 0.8 s after the second tap";
    EXPECT_TRUE(ButtonsOn(*teeth));
    Seconds(1);
    EXPECT_NEAR(BodyScale(*teeth), 1, 1e-4f) << "scaled in over 1 s";

    gm.onClickBlackteethButton(&tooth);
    Seconds(1);
    // The counter runs on past the two taps that have an effect: 1 shakes, 2 drops, 3 adds nothing
    // but its sound.
    EXPECT_EQ(gm.UpperTeethClickCount, 3);
    EXPECT_EQ(gm.LowerTeethClickCount, 0);
    EXPECT_EQ(EventRecorder::CountSounds("tapTeeth"), 3);
    EXPECT_EQ(gm.CompletedTask, 0) << "only a chosen tooth completes the task";
}

TEST_F(SelectionPanelsTest, TheUpperAndTheLowerToothCountTheirTapsApart) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    BlackTooth(kLowerTeeth, "LowerBlackTeeth");
    GameManager& gm = Start({kUpperTeeth, kLowerTeeth});
    gm.onClickBlackteethButton(&Tool("UpperBlackTeeth"));
    gm.onClickBlackteethButton(&Tool("LowerBlackTeeth"));
    // With one shared counter the second tap would have dropped a tooth, and its panel would be
    // open by now, as 1 s is longer than the 0.8 s delay.
    Seconds(1);
    EXPECT_EQ(gm.UpperTeethClickCount, 1);
    EXPECT_EQ(gm.LowerTeethClickCount, 1);
    EXPECT_FALSE(teeth->activeSelf()) << "one tap each drops neither";
    gm.onClickBlackteethButton(canvas);
    EXPECT_EQ(EventRecorder::CountSounds("tapTeeth"), 3) << "any other object only sounds";
}

TEST_F(SelectionPanelsTest, AChosenToothShowsAtOnceAndTheStepAndTaskCompleteWhenThePanelHasClosed) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    // A second task gives the level a next tool to move on to after the first is complete.
    SetTask(11, {{"sucker"}});
    GameManager& gm = Start({kUpperTeeth, 11});
    // Opens the panel without the two taps; the wait then lets the popup reach full size before
    // the choice.
    gm.PopTeethSelection();
    Seconds(1);

    gm.teethSelection(&Choice(*teeth, 2));
    EXPECT_EQ(Sprite(Cleared(kUpperTeeth)), "tooth_new_2");
    EXPECT_TRUE(Cleared(kUpperTeeth).activeSelf());
    EXPECT_TRUE(ButtonsOff(*teeth)) << "no second choice while the panel closes";
    EXPECT_EQ(EventRecorder::CountSounds("simplebtn"), 1);
    Seconds(0.95f);
    EXPECT_TRUE(teeth->activeSelf());
    EXPECT_EQ(gm.CompletedTask, 0);
    Seconds(0.05f);
    EXPECT_FALSE(teeth->activeSelf());
    EXPECT_NEAR(BodyScale(*teeth), 0, 1e-4f);
    EXPECT_EQ(gm.CompletedTask, 1);
    // Completion and the move to the next tool are separate moments: the task counts when the
    // panel closes, while CurruntTool changes only after this further delay.
    Seconds(GameManager::kNextToolDelay);
    EXPECT_EQ(gm.CurruntTool, 1);
}

TEST_F(SelectionPanelsTest, ALockedChoiceOffersAVideoAndIsChosenAfterTheReward) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    GameManager& gm = Start({kUpperTeeth});
    gm.PopTeethSelection();
    GameObject& locked = Choice(*teeth, 1);

    gm.teethSelection(&locked);
    // The manager remembers which button was tapped, so that the reward can find the lock to
    // remove.
    EXPECT_EQ(gm.RwardedObj.get(), &locked);
    EXPECT_TRUE(ButtonsOn(*teeth));
    EXPECT_FALSE(Cleared(kUpperTeeth).activeSelf());
    EXPECT_EQ(EventRecorder::CountSounds("simplebtn"), 1) << "a locked tap sounds too";
    RewardedVideoAdCaller::instance->WatchRewardedVideo();
    Seconds(2);
    EXPECT_TRUE(locked.GetChild(0)->activeSelf()) << "no video is shown, so the choice stays locked";

    gm.GrantReward();
    EXPECT_FALSE(locked.GetChild(0)->activeSelf());
    // With the lock gone, the same button takes the ordinary path of a choice.
    gm.teethSelection(&locked);
    EXPECT_EQ(Sprite(Cleared(kUpperTeeth)), "tooth_new_1");
    EXPECT_TRUE(ButtonsOff(*teeth));
}

TEST_F(SelectionPanelsTest, AWatchedVideoGrantsTheRewardThroughTheController) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    GameManager& gm = Start({kUpperTeeth});
    gm.PopTeethSelection();
    gm.teethSelection(&Choice(*teeth, 1));
    RewardedVideoAdCaller::instance->VideoWatches();
    EXPECT_FALSE(Choice(*teeth, 1).GetChild(0)->activeSelf());
}

class BadChoiceName : public SelectionPanelsTest, public testing::WithParamInterface<const char*> {};

// A button whose name does not index the choices would read past the list of pictures.
TEST_P(BadChoiceName, IsReportedAndChoosesNothing) {
    BlackTooth(kUpperTeeth, "UpperBlackTeeth");
    GameManager& gm = Start({kUpperTeeth});
    gm.PopTeethSelection();
    GameObject& button = Choice(*teeth, 3);
    // Choice 3 is unlocked and otherwise valid, so the new name alone is what gets it refused.
    button.SetName(GetParam());
    gm.teethSelection(&button);
    // Longer than the 1 s a panel takes to close, so a choice taken by mistake would show by now.
    Seconds(1.5f);
    EXPECT_TRUE(engine::Log::Contains("Choice button 'Canvas/TeethSelectionPanel/Popup/" + std::string(GetParam()) +
                                      "': its name is not a choice number below 4, the length of ToothList"));
    EXPECT_TRUE(teeth->activeSelf());
    EXPECT_TRUE(ButtonsOn(*teeth));
    EXPECT_FALSE(Cleared(kUpperTeeth).activeSelf());
    EXPECT_EQ(gm.CompletedTask, 0);
}

// 4 is one past the last index and -1 lies below the range, while 2a would pass for 2 in a parser
// that stops at the first character it cannot read.
INSTANTIATE_TEST_SUITE_P(Names, BadChoiceName, testing::Values("4", "gold", "2a", "-1", ""));

TEST_F(SelectionPanelsTest, AChosenPerfumeDressesTheBottleAndOnlyTheStepCompletesWhenThePanelHasClosed) {
    // Both steps use the same bottle: the first is tapped to open the choice, the second drags the
    // bottle.
    SetTask(kSmell, {{"Perfume", true, false}, {"Perfume"}});
    GameObject& bottle = Tool("Perfume");
    bottle.AddComponent<engine::Image>();
    // Takes the place of child 0, because the chosen cap's sprite goes to child 1.
    Make("grab", &bottle);
    Make("cap", &bottle).AddComponent<engine::Image>();
    GameManager& gm = Start({kSmell});

    // Without an argument this opens the panel; with a button, as further down, it takes the
    // choice.
    gm.PerfumeSelection();
    EXPECT_TRUE(perfumes->activeSelf());
    EXPECT_TRUE(ButtonsOn(*perfumes));
    EXPECT_EQ(EventRecorder::CountSounds("simplebtn"), 1);
    Seconds(1);
    EXPECT_NEAR(BodyScale(*perfumes), 1, 1e-4f);

    gm.PerfumeSelection(&Choice(*perfumes, 3));
    EXPECT_EQ(Sprite(bottle), "tool_perfume_3");
    EXPECT_EQ(Sprite(*bottle.GetChild(1)), "perfume_cap_3");
    EXPECT_TRUE(ButtonsOff(*perfumes));
    Seconds(1);
    EXPECT_FALSE(perfumes->activeSelf());
    EXPECT_EQ(gm.CompletedTask, 0) << "the perfume is still to be sprayed";
    EXPECT_FALSE(bottle.GetComponent<engine::Button>()->enabled());
    Seconds(GameManager::kNextToolDelay);
    EXPECT_EQ(gm.CurruntTool, 1);
    EXPECT_TRUE(bottle.GetComponent<GameManagerDragHandler>()->enabled()) << "now the bottle is dragged";
}

TEST_F(SelectionPanelsTest, ChosenBracesCloseThePanelAtOnceCompleteStepAndTaskAndSparkleASecondLater) {
    constexpr int kBraces1 = 27, kBraces2 = 28;
    // The second task supplies the next step, whose unlock sparkle has to be told apart from that
    // of the braces.
    SetTask(kBraces1, {{"braces"}});
    SetTask(kBraces2, {{"braces"}});
    GameManager& gm = Start({kBraces1, kBraces2});
    GameObject& upper = Cleared(kBraces1);
    // The fade starts from full transparency, so its progress can be read as a number.
    upper.GetComponent<engine::Image>()->color.a = 0;
    braces->SetActive(true);  // as the braces tool touching the brace opens it
    gm.toolTaskCompleted(false);
    // Read just before the choice, so that stars thrown earlier do not disturb the later counts,
    // which are relative to it.
    const int stars = EventRecorder::CountParticles("Canvas/StarsParticle");

    gm.Braces_Selection(&Choice(*braces, 2));
    EXPECT_FALSE(braces->activeSelf()) << "closed at once";
    EXPECT_EQ(Sprite(upper), "braces_2");
    EXPECT_TRUE(upper.activeSelf());
    EXPECT_EQ(gm.CompletedTask, 1) << "step and task complete at the choice";
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/Sparkles"), 1);
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/StarsParticle"), stars);
    // Measured from the choice, the star count is one higher at 0.5 s, the same at 0.95 s and two
    // higher at 1 s.
    Seconds(0.5f);
    const float halfway = upper.GetComponent<engine::Image>()->color.a;
    EXPECT_TRUE(halfway > 0 && halfway < 1) << "fading in over 1 s: " << halfway;
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/StarsParticle"), stars + 1) << "the next step's unlock sparkle";
    Seconds(0.45f);
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/StarsParticle"), stars + 1);
    Seconds(0.05f);
    EXPECT_EQ(EventRecorder::CountParticles("Canvas/StarsParticle"), stars + 2) << "the braces sparkle, 1 s after";
    EXPECT_EQ(upper.GetComponent<engine::Image>()->color.a, 1);
}

TEST_F(SelectionPanelsTest, TheBracesPanelSwitchesOnAllItsChoicesEachTimeItShows) {
    braces->SetActive(true);
    // Without this the final check would pass on buttons that had never been off.
    ChoicePanel::SetButtonsEnabled(BracesSelection::instance->Buttons, false);
    braces->SetActive(false);
    braces->SetActive(true);
    EXPECT_TRUE(ButtonsOn(*braces));
}

}  // namespace
