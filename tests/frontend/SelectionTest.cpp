/*
 * Plays the patient selection screen and checks the controller's state after each step. Most tests
 * load the real scene, let time pass or send presses and drags, then read the controller's fields
 * and the objects it points to. The last group builds a bare controller by hand and calls its
 * methods directly, without input. The chosen patient is read from a static member, so it belongs
 * to the class and not to one loaded scene. Tests that depend on chance set the random seed before
 * opening the scene, because the first patients are drawn as it starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/base/Preferences.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SelectionDragHandler.h"
#include "platform/AppMetrica.h"
#include "platform/DesktopAppMetrica.h"
#include "tests/frontend/FrontEndScene.h"

namespace {

class SelectionTest : public testing_support::FrontEndScene {
protected:
    // Runs one frame after loading, so the scene has started before a test reads it. A second call
    // loads the scene anew, so a test goes on with the reference returned last.
    SelectionController& Open() {
        Load("Selection");
        Frames(1);
        return Component<SelectionController>("SelectionController");
    }
    // Gives the index of the single active button, -1 for none and -2 for more than one. With
    // buttons 1 and 4 active, shown goes from -1 to 1 and then to -2, where further active buttons
    // keep it. Neither negative value can equal a patient number, so both fail the comparison.
    static int ShownPlayButton(const SelectionController& selection) {
        int shown = -1;
        for (size_t i = 0; i < selection.refPlayBtns.size(); ++i)
            if (selection.refPlayBtns[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

// Over many seeds: the first desk patient is never patient 0, no patient comes twice in a row,
// the desk shows exactly the play button of the patient there, and every third arrival of the
// process shows that patient's ad object.
TEST_F(SelectionTest, ArrivalsAndPagingOverManySeeds) {
    // Counts on across all seeds, because the rhythm of the ads does not start again with a newly
    // loaded scene. Six arrivals per seed put the ads at pages 2 and 5. The process's own count
    // must be a multiple of three when this test begins.
    int arrivals = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        SelectionController& selection = Open();
        EXPECT_NE(selection.randomNo, 0) << "seed " << seed;
        int previous = -1;
        for (int page = 0; page < 6; ++page) {
            // Page 0 is the patient the scene opened with, so six arrivals need only five calls to
            // Next.
            if (page > 0) selection.Next();
            ++arrivals;
            EXPECT_NE(selection.randomNo, previous) << "seed " << seed << " page " << page;
            EXPECT_EQ(ShownPlayButton(selection), selection.randomNo);
            previous = selection.randomNo;
            // With every ad object switched off first, one found active after the wait was shown
            // by this arrival and not left over from an earlier one.
            for (const auto& ad : selection.AdsObj) ad->SetActive(false);
            // Long enough for both the ad to appear and the patient to reach the desk; a shorter
            // wait could read the position in the middle of the walk.
            Seconds(1.1f);
            const bool adTime = arrivals % 3 == 0;
            EXPECT_EQ(selection.AdsObj[static_cast<size_t>(selection.randomNo)]->activeSelf(), adTime)
                << "arrival " << arrivals;
            EXPECT_NEAR(selection.SittingCharacters[static_cast<size_t>(selection.randomNo)]->transform().position().x,
                        selection.DeskPos->transform().position().x, 1e-3);
        }
    }
}

TEST_F(SelectionTest, AChosenPatientIsReportedAndNoOtherCanBeChosen) {
    SelectionController& selection = Open();
    selection.PlayBtn(3);
    EXPECT_EQ(SelectionController::CharacterNumber, 3);
    // The chosen patient's own button is disabled too, so a second tap cannot report the choice
    // again.
    for (const auto& seated : selection.SittingCharacters) EXPECT_FALSE(seated->GetComponent<engine::Button>()->enabled());
    std::ifstream reports(platform::DesktopAppMetrica::ReportFile());
    std::string line;
    // Only the first line is read, so the level start must be the first thing reported.
    std::getline(reports, line);
    // The quotes are part of the search: the plain name with its closing quote does not match
    // inside "Level Start:3", so the two checks need two separate strings. In the same way, the
    // second would not accept patient 30.
    EXPECT_NE(line.find("\"Level Start\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"Level Start:3\""), std::string::npos) << line;
}

TEST_F(SelectionTest, SoundSwitchTwiceIsBackOnAndTheChoiceOutlivesTheScene) {
    SelectionController& selection = Open();
    // The two icons work differently: the first is hidden by its alpha, while the second is
    // switched on and off as an object. The lambda reads the alpha afresh on each call, but it is
    // bound to this scene's controller and is not used after the scene is opened again.
    auto icon = [&] { return selection.soundIcon[0]->GetComponent<engine::Image>()->color.a; };
    selection.SoundPlayAndStop();
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(icon(), 0.0f);
    EXPECT_TRUE(selection.soundIcon[1]->activeSelf());
    selection.SoundPlayAndStop();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(icon(), 1.0f);
    EXPECT_FALSE(selection.soundIcon[1]->activeSelf());

    // The third switch leaves the sound off, which differs from the state at the start, so the
    // reopened scene can show it only by remembering it.
    selection.SoundPlayAndStop();
    SelectionController& again = Open();
    EXPECT_FALSE(again.isSound) << "the button shows the sound that is off";
    EXPECT_EQ(again.soundIcon[0]->GetComponent<engine::Image>()->color.a, 0.0f);
    engine::Preferences::Reload();
    // The fallback of 1 would come back if the key were missing, so 0 shows that the choice was
    // really stored.
    EXPECT_EQ(engine::Preferences::GetInt("SoundOn", 1), 0);
}

// The game's waiting room, played by input: the patient at the door is dragged onto a chair and
// tapped there to be treated.
class WaitingRoomTest : public SelectionTest {
protected:
    // Follows the same rule as ShownPlayButton: -1 for nobody and -2 for several, so one check for
    // a value of at least 0 rules out both before the number is used as an index.
    static int AtTheDoor(const SelectionController& selection) {
        int found = -1;
        for (size_t i = 0; i < selection.StandingCharacters.size(); ++i)
            if (selection.StandingCharacters[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
};

// Over many seeds the first patient at the door is one of the first four, shown with the hint.
TEST_F(WaitingRoomTest, TheFirstPatientAtTheDoorIsOneOfTheFirstFour) {
    std::set<int> first;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        SelectionController& selection = Open();
        Seconds(0.6f);
        const int patient = AtTheDoor(selection);
        EXPECT_GE(patient, 0) << "one patient, seed " << seed;
        EXPECT_LE(patient, 3) << "seed " << seed;
        EXPECT_TRUE(selection.HandTutorial->activeSelf());
        first.insert(patient);
    }
    // The range checks alone would pass if the same patient came every time; the set also demands
    // that each of the four turns up within the 30 seeds.
    EXPECT_EQ(first, (std::set<int>{0, 1, 2, 3}));
}

// Dropped on a chair the patient sits there, with stars; the chair takes nobody else, the hint
// goes and the next patient comes in. Tapped on the chair, the patient is the one treated.
TEST_F(WaitingRoomTest, APatientDraggedOntoAChairSitsThereAndIsTreatedWhenTapped) {
    SelectionController& selection = Open();
    Seconds(0.6f);
    const int patient = AtTheDoor(selection);
    ASSERT_GE(patient, 0);
    engine::GameObject& chair = At("Canvas/WaitingRoom/Chair5");
    DragOnto(*selection.StandingCharacters[static_cast<size_t>(patient)], chair);

    engine::GameObject& seated = *selection.SittingCharacters[static_cast<size_t>(patient)];
    EXPECT_TRUE(seated.activeSelf());
    // The seated form becomes a child of the chair, and the next two checks make sure it also lies
    // at the chair's position.
    EXPECT_EQ(seated.parent(), &chair);
    EXPECT_NEAR(seated.transform().position().x, chair.transform().position().x, 1e-3);
    EXPECT_NEAR(seated.transform().position().y, chair.transform().position().y, 1e-3);
    EXPECT_FALSE(chair.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(selection.HandTutorial->activeSelf());
    // The next patient follows by number and not by a new draw: after patient 2 comes 3. The first
    // is at most 3, so the remainder never wraps here; the wrap is covered by
    // NextPatientsGoRoundFromTheLastOne.
    EXPECT_EQ(AtTheDoor(selection), (patient + 1) % SelectionController::kPatients);
    EXPECT_EQ(engine::EventRecorder::CountParticles("Canvas/StarsParticles"), 1);

    Seconds(0.5f);
    Press(seated.transform().position().xy());
    Release(seated.transform().position().xy());
    EXPECT_EQ(SelectionController::CharacterNumber, patient);
    // The tap sets the choice at once, but the scene changes only between 3.4 and 3.6 seconds
    // later. After that the old scene's objects are no longer used, only the scene's name.
    EXPECT_NEAR(SecondsUntilSceneLoad(5), 3.5f, 0.1f);
    EXPECT_EQ(SceneName(), "ToolAssambly");
}

// Once a patient sits, a hand taps its play badge, so the child sees what to press next: only the
// patient seated last has one, and the hand goes with the tap.
TEST_F(WaitingRoomTest, AHandTapsThePlayBadgeOfThePatientSeatedLast) {
    SelectionController& selection = Open();
    Seconds(0.6f);
    auto seatAtTheDoorOn = [&](const std::string& chair) {
        // The number is read before the drag, because the drop brings the next patient to the door
        // and AtTheDoor would then name that one.
        const size_t patient = static_cast<size_t>(AtTheDoor(selection));
        DragOnto(*selection.StandingCharacters[patient], At("Canvas/WaitingRoom/" + chair));
        return patient;
    };
    auto handsShown = [&] {
        std::vector<engine::Vec2> hands;
        // Searches all active objects by sprite and not through the controller, so a hand left
        // behind on an earlier patient is counted as well.
        for (engine::GameObject* o : engine().ActiveObjects())
            if (auto* image = o->GetComponent<engine::Image>(); image && image->sprite == "hint_hand")
                hands.push_back(o->transform().position().xy());
        return hands;
    };
    auto badgeOf = [&](size_t patient) {
        return selection.SittingCharacters[patient]->FindChild("PlayBadge")->transform().position().xy();
    };

    const size_t first = seatAtTheDoorOn("Chair5");
    Seconds(1);
    auto hands = handsShown();
    // Stops the test when there is no hand, since the next line reads the first element.
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_LT(engine::Vec2::Distance(hands[0], badgeOf(first)), 0.8f) << "at the badge of the seated patient";

    const size_t second = seatAtTheDoorOn("Chair1");
    Seconds(1);
    hands = handsShown();
    ASSERT_EQ(hands.size(), 1u) << "one hand, not one per seated patient";
    EXPECT_LT(engine::Vec2::Distance(hands[0], badgeOf(second)), 0.8f);

    // Presses the badge itself and not the middle of the patient, to show that following the hand
    // has an effect.
    Press(badgeOf(second));
    Release(badgeOf(second));
    EXPECT_EQ(SelectionController::CharacterNumber, static_cast<int>(second)) << "a tap where the hand points chooses";
    EXPECT_TRUE(handsShown().empty()) << "tapped, the patient leaves without the hand";
}

// The desk patient's seated form is the one a chair takes: seated while it still walks to the
// desk, the patient stays on the chair.
TEST_F(WaitingRoomTest, APatientSeatedWhileWalkingToTheDeskStaysOnItsChair) {
    bool met = false;
    for (uint64_t seed = 1; seed <= 40 && !met; ++seed) {
        engine::Random::Seed(seed);
        SelectionController& selection = Open();
        Seconds(0.6f);
        const int patient = AtTheDoor(selection);
        // Only when the door and the desk drew the same patient do the walk and the chair compete
        // for one seated form; other seeds prove nothing here and are passed over.
        if (patient != selection.randomNo) continue;
        met = true;
        engine::GameObject& chair = At("Canvas/WaitingRoom/Chair5");
        DragOnto(*selection.StandingCharacters[static_cast<size_t>(patient)], chair);
        // At least 1.6 seconds have now passed since the scene opened, more than the 1.1 in which
        // the first test sees the walk finished. A walk that was still running would have pulled
        // the patient off the chair by now.
        Seconds(1);
        const engine::GameObject& seated = *selection.SittingCharacters[static_cast<size_t>(patient)];
        EXPECT_NEAR(seated.transform().position().x, chair.transform().position().x, 1e-3) << "seed " << seed;
        EXPECT_NEAR(seated.transform().position().y, chair.transform().position().y, 1e-3) << "seed " << seed;
    }
    EXPECT_TRUE(met) << "some seed brings the desk patient to the door first";
}

// A patient let go away from the chairs goes back to the door and can be dragged again.
TEST_F(WaitingRoomTest, APatientLetGoElsewhereGoesBackToTheDoor) {
    SelectionController& selection = Open();
    Seconds(0.6f);
    engine::GameObject& standing = *selection.StandingCharacters[static_cast<size_t>(AtTheDoor(selection))];
    // Taken before the press, since the drag moves the object and this is the place it must come
    // back to.
    const engine::Vec2 door = standing.transform().position().xy();
    Press(door);
    const engine::Vec2 between{door.x, door.y + 0.8f};  // below the chair above the door
    MoveTo(door, between);
    Release(between);
    Seconds(0.6f);
    EXPECT_NEAR(standing.transform().position().x, door.x, 1e-3);
    EXPECT_NEAR(standing.transform().position().y, door.y, 1e-3);
    EXPECT_TRUE(standing.activeSelf());
    // A failed drop must not count as a seating, because that count decides when no further
    // patients come.
    EXPECT_EQ(selection.TotalCharacterSettled, 0);
}

// The waiting room: five chairs and five standing patients, seated one after another.
class SeatingTest : public SelectionTest {
protected:
    // Builds just the lists that seating needs, with index i tying together a seated form, a
    // standing form and a chair. Only patient 0 starts active, as the one at the door. The chairs
    // list holds plain pointers that do not own the colliders.
    void SetUp() override {
        SelectionTest::SetUp();
        auto& controller = Make("Selection").AddComponent<SelectionController>();
        for (int i = 0; i < SelectionController::kPatients; ++i) {
            controller.SittingCharacters.emplace_back(&Make("Seated" + std::to_string(i)));
            auto& standing = Make("Standing" + std::to_string(i));
            standing.AddComponent<SelectionDragHandler>();
            standing.SetActive(i == 0);
            controller.StandingCharacters.emplace_back(&standing);
            auto& chair = Make("Chair" + std::to_string(i));
            chair.SetTag("Chair");
            chairs.push_back(&chair.AddComponent<engine::BoxCollider2D>());
        }
        selection = &controller;
    }
    // Hands the chair's collider straight to the drag handler, as if the two had touched, so no
    // input or frames are needed.
    void Seat(int standing, int chair) {
        selection->StandingCharacters[static_cast<size_t>(standing)]->GetComponent<SelectionDragHandler>()->OnTriggerEnter2D(
            *chairs[static_cast<size_t>(chair)]);
    }
    SelectionController* selection = nullptr;
    std::vector<engine::BoxCollider2D*> chairs;
};

TEST_F(SeatingTest, FiveSeatingsBringFourNewPatientsInTurn) {
    std::vector<int> arrived;
    for (int chair = 0; chair < 5; ++chair) {
        const int before = selection->TotalPatientArrived;
        // Each seating moves TotalPatientArrived on to the patient now standing, so the value read
        // before the call names the one to seat: 0, then 1, up to 4 on the last chair.
        Seat(chair == 0 ? 0 : before, chair);
        EXPECT_FALSE(chairs[static_cast<size_t>(chair)]->enabled()) << "a chair takes one patient";
        if (chair < 4) arrived.push_back(selection->TotalPatientArrived);
    }
    EXPECT_EQ(arrived, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(selection->TotalCharacterSettled, 5);
    EXPECT_EQ(selection->TotalPatientArrived, 4) << "the fifth seating brings nobody";
    EXPECT_EQ(selection->SittingCharacters[2]->parent(), &chairs[2]->gameObject());
}

TEST_F(SeatingTest, NextPatientsGoRoundFromTheLastOne) {
    std::vector<int> arrived;
    for (int i = 0; i < 7; ++i) {
        // Calling this without seating anyone is what lets the number pass 4 and return to 0; five
        // seatings stop at 4 because everyone is settled.
        selection->OnNextPatient(1);
        arrived.push_back(selection->TotalPatientArrived);
    }
    EXPECT_EQ(arrived, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(selection->getNumberofChampion("Standing3"), 3);
    // An unknown name gives 0, which is also a valid patient index, and not a negative marker.
    EXPECT_EQ(selection->getNumberofChampion("Nobody"), 0);
}

}  // namespace
