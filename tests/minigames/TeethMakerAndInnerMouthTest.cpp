/*
 * Tests two mini-games that hand control back to the clinic in different ways: the tooth
 * assembling completes its task, the germ and pimple game only its step. Each fixture opens the
 * matching clinic step, gives the manager its panel and wires the game before the panel is
 * switched on. The tests then call the game's handlers directly and check the state just before
 * and just after each expected change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/minigames/MiniGame_GermsKilling.h"
#include "game/minigames/MiniGame_TeethMaker.h"
#include "tests/minigames/MiniGameFixture.h"

using engine::GameObject;

namespace {

// The tooth maker behind the x-ray: five loose pieces, a popup and a grid that opened with the panel.
class TeethMakerTest : public MiniGameFixture {
protected:
    static constexpr int kPieces = 5;

    void SetUp() override {
        MiniGameFixture::SetUp();
        OpenStep(kXRay, "XRay");
        panel = &Make("MiniGameTeethAssembling", canvas);
        panel->SetActive(false);
        manager->MiniGameTeethAssembling = panel;
        game = &panel->AddComponent<MiniGame_TeethMaker>();
        for (int i = 0; i < kPieces; ++i) game->Rb.emplace_back(&Make("Piece", panel).AddComponent<engine::Rigidbody2D>());
        game->PopUp = &Opening("PopUp");
        game->Grid = &Opening("Grid");
        panel->SetActive(true);
        // Longer than the 0.5 s opening tweens, so the popup and the grid stand at scale 1 when a
        // test begins, and a smaller scale later means that they are closing.
        Seconds(0.6f);
    }
    // Starts at scale 0 and leaves autoPlay alone, so the object opens by itself with the panel.
    GameObject& Opening(const std::string& name) {
        GameObject& object = Make(name, panel);
        object.transform().SetLocalScale({0, 0, 0});
        object.AddComponent<engine::TweenAnimation>().duration = 0.5f;
        return object;
    }

    GameObject* panel = nullptr;
    MiniGame_TeethMaker* game = nullptr;
};

TEST_F(TeethMakerTest, ThePiecesGetPhysicsOnlyWhenThePopupSaysSo) {
    for (auto& body : game->Rb) EXPECT_FALSE(body->simulated);
    game->EnableSimulation();
    for (auto& body : game->Rb) EXPECT_TRUE(body->simulated);
}

// The fifth of five pieces closes the game 1 s later; 1.5 s after that the clinic has its x-ray.
TEST_F(TeethMakerTest, TheLastPieceClosesTheGameAndTheClinicStepCompletesTwoAndAHalfSecondsLater) {
    // One piece short of the total. The 3 s wait is longer than the whole 2.5 s closing chain, so
    // a close started too early would be seen.
    for (int i = 0; i < kPieces - 1; ++i) game->onToothPlace();
    Seconds(3);
    EXPECT_FLOAT_EQ(1, game->PopUp->transform().localScale().x) << "four pieces only count";
    game->onToothPlace();
    // Times from the fifth piece: at 0.95 s nothing has moved, at 1.15 s both objects are
    // shrinking, at 2.35 s the panel is still up and at 2.55 s it is gone.
    Seconds(0.95f);
    EXPECT_FLOAT_EQ(1, game->Grid->transform().localScale().x);
    Seconds(0.2f);
    EXPECT_LT(game->Grid->transform().localScale().x, 1);
    EXPECT_LT(game->PopUp->transform().localScale().x, 1);
    Seconds(1.2f);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(TaskDone());
    // The count keeps its value after the game has closed.
    EXPECT_EQ(kPieces, game->ToothPieceCount);
}

// Under the magnifier: five germs with buttons, two pimples with their inner state, the wound
// liquid and the popup that scales out at the end.
class InnerMouthTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        OpenStep(kMouthSmell, "magnify");
        panel = &MakePanel("InnerMouthMiniGame");
        manager->InnerMouthMiniGame = panel;
        // This is the clinic's own object, apart from the pimples in the game's list; it stays
        // active until the popup begins to close.
        manager->Pimples = &Make("Pimples", canvas);
        GameObject& popup = *panel->GetChild(1);
        popup.transform().SetLocalScale({1, 1, 1});
        game = &panel->AddComponent<MiniGame_GermsKilling>();
        game->PopUp = &popup;
        for (int i = 0; i < 5; ++i) {
            GameObject& germ = Make("Germ", &popup);
            // The image is kept because KillGerm takes the germ's image, not its object.
            germs.push_back(&germ.AddComponent<engine::Image>());
            germ.AddComponent<engine::Button>();
            // The tween runs from the opening on, so a stopped one shows that the germ was killed.
            germ.AddComponent<engine::TweenAnimation>().loops = -1;
            Make("Dead", &germ).SetActive(false);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& pimple = Make("pimple", &popup);
            // Child 0 of each pimple; the wound test reads it to see that the pimples open
            // together with the liquid.
            Make("Inner", &pimple).SetActive(false);
            game->Pimples.emplace_back(&pimple);
        }
        game->WoundLiquid = &Make("WoundLiquid", &popup);
        game->WoundLiquid->SetActive(false);
        game->Rigidbodies = {&Make("Body", &popup).AddComponent<engine::Rigidbody2D>()};
        panel->SetActive(true);
        Frames(1);
    }
    // A tap on germ `n` as the scene binds it: the kill, then the wound check.
    void Tap(int n) {
        game->KillGerm(germs[static_cast<size_t>(n)]);
        game->EnableWoundLiquid();
    }

    GameObject* panel = nullptr;
    MiniGame_GermsKilling* game = nullptr;
    std::vector<engine::Image*> germs;
};

struct TapCase {
    int taps;
    bool wound;
};

class WoundTest : public InnerMouthTest, public ::testing::WithParamInterface<TapCase> {};

// Five germs are in the picture, but the fourth tap is enough. The cases stand just below the
// limit, on it and past it, where the fifth tap must leave the wound open.
TEST_P(WoundTest, TheFourthGermOpensTheWoundWhateverTheGermsInThePicture) {
    for (int n = 0; n < GetParam().taps; ++n) Tap(n);
    EXPECT_EQ(GetParam().wound, game->WoundLiquid->activeSelf());
    for (auto& pimple : game->Pimples) EXPECT_EQ(GetParam().wound, pimple->GetChild(0)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Taps, WoundTest,
                         ::testing::Values(TapCase{3, false}, TapCase{4, true}, TapCase{5, true}));

TEST_F(InnerMouthTest, ATappedGermDiesWhereItIs) {
    ASSERT_FALSE(game->Rigidbodies[0]->simulated);
    game->OnRbSimulation();
    EXPECT_TRUE(game->Rigidbodies[0]->simulated);
    Tap(2);
    GameObject& germ = germs[2]->gameObject();
    EXPECT_FALSE(germs[2]->enabled());
    EXPECT_FALSE(germ.GetComponent<engine::Button>()->enabled());
    // The dead look can show only while the germ's object stays active, so the checks above look
    // at the image and button components being off.
    EXPECT_TRUE(germ.GetChild(0)->activeSelf());
    EXPECT_FALSE(germ.GetComponent<engine::TweenAnimation>()->IsPlaying());
    EXPECT_EQ(1, game->GermCount);
}

// The last pimple hides the wound at once; 0.5 s later the popup scales out over 1 s, and the
// magnifier's step (not its task) is done.
TEST_F(InnerMouthTest, TheLastPimpleClosesThePopupAndCompletesTheMagnifyingStepOnly) {
    // Four taps open the wound. With two pimples in the fixture, the first fill below must leave
    // the liquid showing and the second one hides it.
    for (int n = 0; n < 4; ++n) Tap(n);
    game->onWoundCompletelyFilled();
    EXPECT_TRUE(game->WoundLiquid->activeSelf());
    game->onWoundCompletelyFilled();
    EXPECT_FALSE(game->WoundLiquid->activeSelf());
    // Times from the second fill: at 0.45 s nothing has closed, at 0.55 s the clinic's pimples are
    // hidden, at 1.55 s the 1 s scaling is over and the panel is off. The step is checked at 2.1
    // s, since the clinic marks it done some time after the panel goes.
    Seconds(0.45f);
    EXPECT_TRUE(manager->Pimples->activeSelf());
    EXPECT_FLOAT_EQ(1, game->PopUp->transform().localScale().x);
    Seconds(0.1f);
    EXPECT_FALSE(manager->Pimples->activeSelf());
    Seconds(1);
    EXPECT_FALSE(panel->activeSelf());
    Seconds(0.55f);
    EXPECT_TRUE(StepDone());
    EXPECT_FALSE(TaskDone());
}

}  // namespace
