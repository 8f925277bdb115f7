/*
 * Runs the toothpaste mini-game on a hand-built panel and checks its card draw, its count of
 * ingredients and the timed chain that leads back to the clinic. SetUp finishes the level's first
 * step so that the brush's step is open, and wires the game while its panel is still inactive.
 * Each test calls Open first, then calls the game's handlers directly in place of taps and drags,
 * and moves time on with Seconds and Frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/minigames/MiniGame_PasteMaking.h"
#include "tests/minigames/MiniGameFixture.h"

using engine::GameObject;

namespace {

// The toothpaste machine on its panel: four formula cards (each with its hint hand as child 4),
// the on button with its glow, the lid, the mixture, the empty tube, the filled tube and the nozzle.
// The open clinic step is the brush's, whose child 1 is the toothpaste it gets.
class PasteMakingTest : public MiniGameFixture {
protected:
    static constexpr int kCards = 4;

    void SetUp() override {
        MiniGameFixture::SetUp();
        SetTask(4, {{"Brush"}});
        SetTask(3, {{"tissue"}});
        // Task 3 comes first so that FinishStep below completes it and the level stands at task 4.
        // That one finished task is the CompletedTask of 1 which the timed test still expects at
        // its end.
        StartLevel({3, 4});
        brush = &Tool("Brush");
        Make("Handle", brush);
        Make("Paste", brush).SetActive(false);
        FinishStep();
        panel = &Make("ToothpastePanel", canvas);
        // Off while its parts are wired, so that the game first runs in Open, when its fields are
        // set.
        panel->SetActive(false);
        body = &Make("Part", panel).AddComponent<engine::Rigidbody2D>();
        game = &panel->AddComponent<MiniGame_PasteMaking>();
        game->MiniGamePanel = panel;
        game->RigiBodiesObjects = {body};
        for (int c = 0; c < kCards; ++c) {
            GameObject& card = Make("Card" + std::to_string(c), panel);
            // Five children, because the hint hand is looked up as child 4.
            for (int i = 0; i < 5; ++i) Make("Child" + std::to_string(i), &card);
            card.SetActive(false);
            game->Formulas.emplace_back(&card);
        }
        game->PopUp = &Make("PopUp", panel);
        game->PopUp->transform().SetLocalScale({0, 0, 0});
        game->PopUp->AddComponent<engine::TweenAnimation>().duration = 0.5f;  // opens with the panel
        game->OnButton = &Make("OnButton", panel);
        game->OnButton->AddComponent<engine::Button>().SetEnabled(false);
        Make("Glow", game->OnButton.get()).SetActive(false);
        game->JuiceLid = &Animated("Lid");
        game->PasteMixtureImg = &Animated("Mixture");
        GameObject& tube = Make("emptyTube", panel);
        tube.AddComponent<GameManagerDragHandler>().SetEnabled(false);
        // The order of these two matters: the hint is read back as child 1 of the tube.
        Make("Handle", &tube);
        Make("Hint", &tube).SetActive(false);
        game->EmptyPaste = &tube;
        game->FilledPaste = &Make("FilledTube", panel);
        game->FilledPaste->SetActive(false);
        game->Nozel = &Make("fillingNozel", panel);
        for (int i = 0; i < 3; ++i) Make("Flow" + std::to_string(i), game->Nozel.get()).SetActive(false);
        game->particles = &Make("Burst", panel).AddComponent<engine::ParticleSystem>();
    }

    // With autoPlay off, a playing tween shows that the game started it and not the opening of the
    // panel.
    GameObject& Animated(const std::string& name) {
        GameObject& object = Make(name, panel);
        object.AddComponent<engine::TweenAnimation>().autoPlay = false;
        return object;
    }
    void Open() {
        panel->SetActive(true);
        Frames(1);
    }
    // Gives the lowest active card, or -1 when none is. SetUp leaves the cards inactive, so an
    // active one comes from the game's draw.
    int DrawnCard() const {
        for (int c = 0; c < kCards; ++c)
            if (game->Formulas[static_cast<size_t>(c)]->activeSelf()) return c;
        return -1;
    }
    // Stands in for dragging in the ingredients, so that a test can begin at the on button.
    void PourAll() {
        for (int i = 0; i < MiniGame_PasteMaking::kIngredients; ++i) game->IngredientAdded();
    }

    GameObject* brush = nullptr;
    GameObject* panel = nullptr;
    engine::Rigidbody2D* body = nullptr;
    MiniGame_PasteMaking* game = nullptr;
};

TEST_F(PasteMakingTest, OpensWithOneCardDrawnItsHintHandAndThePartsWithoutPhysics) {
    Open();
    const int card = DrawnCard();
    ASSERT_GE(card, 0);
    EXPECT_EQ(game->Formulas[static_cast<size_t>(card)]->GetChild(4), game->IndicationHand.get());
    EXPECT_FALSE(body->simulated);
    game->EnableRbSimulation();
    EXPECT_TRUE(body->simulated);
}

// The last of the four cards never comes up.
TEST_F(PasteMakingTest, TheLastCardIsNeverDrawn) {
    Open();
    std::vector<int> drawn(kCards, 0);
    // If the draw is even among three cards, the chance that 60 visits miss one of them is below
    // one in a billion, so the check for a count above 0 does not fail by luck.
    for (int visit = 0; visit < 60; ++visit) {
        // Without this, DrawnCard could return a card left active by an earlier visit, since it
        // stops at the first one it finds.
        for (auto& card : game->Formulas) card->SetActive(false);
        game->Start();  // the draw each visit makes before its first frame
        const int card = DrawnCard();
        ASSERT_GE(card, 0);
        drawn[static_cast<size_t>(card)] += 1;
    }
    EXPECT_EQ(0, drawn[kCards - 1]);
    for (int c = 0; c < kCards - 1; ++c) EXPECT_GT(drawn[static_cast<size_t>(c)], 0) << c;
}

TEST_F(PasteMakingTest, EachIngredientGrowsTheMixtureAndTheThirdLightsTheOnButton) {
    Open();
    // The scale rises by 0.3 with each ingredient. The button is read before each call, so it must
    // still be off after the second.
    const std::vector<float> scales{1.3f, 1.6f, 1.9f};
    for (size_t i = 0; i < scales.size(); ++i) {
        EXPECT_FALSE(game->OnButton->GetComponent<engine::Button>()->enabled()) << "before ingredient " << i + 1;
        game->IngredientAdded();
        EXPECT_FLOAT_EQ(scales[i], game->PasteMixtureImg->transform().localScale().x);
        EXPECT_FLOAT_EQ(scales[i], game->PasteMixtureImg->transform().localScale().y);
    }
    EXPECT_TRUE(game->OnButton->GetComponent<engine::Button>()->enabled());
    EXPECT_TRUE(game->OnButton->GetChild(0)->activeSelf());
}

// From the on button: 4 s of mixing to the tube; from the tube at the nozzle 1.5 s to the filled
// tube, 0.5 s to the popup closing and 1.5 s more to the clinic's brush with its toothpaste.
TEST_F(PasteMakingTest, TheMachineRunsFourSecondsThenTheTubeIsFilledAndTheBrushGetsItsPaste) {
    Open();
    PourAll();
    game->onPressMachineButton();
    EXPECT_FALSE(game->OnButton->GetChild(0)->activeSelf());
    EXPECT_TRUE(game->JuiceLid->GetComponent<engine::TweenAnimation>()->IsPlaying());
    auto* tube = game->EmptyPaste->GetComponent<GameManagerDragHandler>();
    // The checks stand 0.05 s on either side of the 4 s mark: at 3.95 s the tube cannot be
    // dragged, at 4.05 s it can.
    Seconds(3.95f);
    EXPECT_FALSE(tube->enabled());
    Seconds(0.1f);
    EXPECT_TRUE(tube->enabled());
    EXPECT_TRUE(game->EmptyPaste->GetChild(1)->activeSelf());
    EXPECT_TRUE(game->OnButton->GetComponent<engine::Button>()->enabled()) << "the button stays on";

    game->PasteFilled();
    // Times from PasteFilled: 1.45 s is just before the filled tube and 1.55 s just after it. At
    // 2.05 s the popup has begun to close, and the three frames let its scale drop below 1. About
    // 3.35 s is still before the end at 3.5 s, and 3.55 s is past it.
    Seconds(1.45f);
    EXPECT_FALSE(game->FilledPaste->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(game->FilledPaste->activeSelf());
    EXPECT_TRUE(game->particles->isPlaying());
    Seconds(0.5f);
    Frames(3);
    EXPECT_LT(game->PopUp->transform().localScale().x, 1) << "the popup closes";
    EXPECT_FALSE(brush->GetChild(1)->activeSelf());
    Seconds(1.3f);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(brush->GetChild(1)->activeSelf());
    EXPECT_EQ(1, manager->CompletedTask) << "the toothpaste is a step of the brushing, not its end";
}

}  // namespace
