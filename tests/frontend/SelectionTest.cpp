#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/base/Preferences.h"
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
    SelectionController& Open() {
        Load("Selection");
        Frames(1);
        return Component<SelectionController>("SelectionController");
    }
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
    int arrivals = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        SelectionController& selection = Open();
        EXPECT_NE(selection.randomNo, 0) << "seed " << seed;
        int previous = -1;
        for (int page = 0; page < 6; ++page) {
            if (page > 0) selection.Next();
            ++arrivals;
            EXPECT_NE(selection.randomNo, previous) << "seed " << seed << " page " << page;
            EXPECT_EQ(ShownPlayButton(selection), selection.randomNo);
            previous = selection.randomNo;
            for (const auto& ad : selection.AdsObj) ad->SetActive(false);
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
    for (const auto& seated : selection.SittingCharacters) EXPECT_FALSE(seated->GetComponent<engine::Button>()->enabled());
    std::ifstream reports(platform::DesktopAppMetrica::ReportFile());
    std::string line;
    std::getline(reports, line);
    EXPECT_NE(line.find("\"Level Start\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"Level Start:3\""), std::string::npos) << line;
}

TEST_F(SelectionTest, SoundSwitchTwiceIsBackOnAndTheChoiceOutlivesTheScene) {
    SelectionController& selection = Open();
    auto icon = [&] { return selection.soundIcon[0]->GetComponent<engine::Image>()->color.a; };
    selection.SoundPlayAndStop();
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(icon(), 0.0f);
    EXPECT_TRUE(selection.soundIcon[1]->activeSelf());
    selection.SoundPlayAndStop();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(icon(), 1.0f);
    EXPECT_FALSE(selection.soundIcon[1]->activeSelf());

    selection.SoundPlayAndStop();
    SelectionController& again = Open();
    EXPECT_FALSE(again.isSound) << "the button shows the sound that is off";
    EXPECT_EQ(again.soundIcon[0]->GetComponent<engine::Image>()->color.a, 0.0f);
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("SoundOn", 1), 0);
}

// The waiting room: five chairs and five standing patients, seated one after another.
class SeatingTest : public SelectionTest {
protected:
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
        selection->OnNextPatient(1);
        arrived.push_back(selection->TotalPatientArrived);
    }
    EXPECT_EQ(arrived, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(selection->getNumberofChampion("Standing3"), 3);
    EXPECT_EQ(selection->getNumberofChampion("Nobody"), 0);
}

}  // namespace
