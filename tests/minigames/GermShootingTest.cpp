/*
 * Plays runs of the germ shooting and checks the kill count and bar, the germs' fall, the plane's
 * drag and fire, the end of a run and its reopening. The fixture builds the whole scene by hand
 * with its pools switched off, and Open then starts a run in the order the game needs. Tests
 * strike germs by calling their trigger handler directly, or work the plane through the pointer
 * and its fire methods, and let time pass in frames or seconds. Opening draws a new germ total, so
 * a test that needs a fixed total sets it after Open.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/minigames/Bullet.h"
#include "game/minigames/Germ.h"
#include "game/minigames/GermManager.h"
#include "game/minigames/PlainDrag.h"
#include "tests/minigames/MiniGameFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The germ shooting as the hole filler opens it: the panel, its pool of germs falling from the
// top of the popup, the player's plane with a pool of bullets, the stand-in plane and the bar.
class GermShootingTest : public MiniGameFixture {
protected:
    // Enough germs that one killed germ has finished its unseen fall before its turn comes again.
    static constexpr int kGerms = 10;
    // Seconds after a kill. Nine more kills take 9 * 0.3 = 2.7 s, longer than the 2.5 s a germ
    // falls.
    static constexpr float kBetweenKills = 0.3f;
    static constexpr int kBullets = 4;

    // Builds the scene but starts no run. The base fixture must be set up first, since the step,
    // the panel and the objects are made through it.
    void SetUp() override {
        MiniGameFixture::SetUp();
        OpenStep(kHoleFilling, "holefiller");
        panel = &MakePanel("MiniGamePlane");
        manager->MiniGamePlane = panel;
        // The panel's second child is the popup; germs, bar and planes hang under it.
        GameObject& popup = *panel->GetChild(1);
        game = &panel->AddComponent<GermManager>();
        for (int i = 0; i < kGerms; ++i) {
            GameObject& germ = Make("Germ" + std::to_string(i), &popup);
            germ.SetTag("Germ");
            // Spread along x from -200 to 700, all at height 700, in the popup's local units.
            germ.transform().SetLocalPosition({-200.0f + 100 * i, 700, 0});
            germ.AddComponent<engine::Image>();
            germ.AddComponent<engine::BoxCollider2D>().isTrigger = true;
            germ.AddComponent<Germ>();
            // Falling looks for active germs, so the pool has to start switched off.
            germ.SetActive(false);
            game->germsArray.emplace_back(&germ);
        }
        GameObject& bar = Make("Bar", &popup);
        game->Filling = &bar.AddComponent<engine::Image>();
        GameObject& start = Make("StartCollider", &popup);
        game->RB = &start.AddComponent<engine::Rigidbody2D>();
        GameObject& plane = Make("Plane", &popup);
        // A world position, unlike the germs' local ones: the drag tests compare the plane with
        // kLineY in world units.
        plane.transform().SetPosition({0, PlainDrag::kLineY, 0});
        plane.AddComponent<engine::Image>();
        drag = &plane.AddComponent<PlainDrag>();
        drag->fireDelay = 0.25f;
        for (int i = 0; i < kBullets; ++i) {
            GameObject& bullet = Make("Bullet" + std::to_string(i), &plane);
            bullet.SetTag("Bullet");
            // Without gravity nothing pulls the bullet back down, so its climb comes from its own
            // flight.
            bullet.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
            bullet.AddComponent<engine::BoxCollider2D>().isTrigger = true;
            bullet.AddComponent<Bullet>().FirePos = &plane;
            bullet.SetActive(false);
            drag->Bullets.emplace_back(&bullet);
        }
        game->DragablePlane = &plane;
        game->SimplePlane = &Make("SimplePlane", &popup);
        game->SimplePlane->SetActive(false);
        shot = &Make("Shot");
        shot->SetTag("Bullet");
        shot->AddComponent<engine::BoxCollider2D>();
        // Shares its name with the object that carries the game's body but is a separate one, used
        // just as the other side of a hit.
        passed = &Make("StartCollider");
        passed->AddComponent<engine::BoxCollider2D>();
    }

    // What the hole filler does: the panel opens and a run is prepared; the first germ goes once
    // the popup is in.
    void Open() {
        panel->SetActive(true);
        // Comes before PlayGerms because it clears the last run: it zeroes the kills and the bar,
        // switches the start collider's body off and draws the total.
        game->resetPlaneValue();
        Frames(1);
        game->PlayGerms();
        Frames(1);
    }
    // The germ that can still be hit, or null when there is none. A germ killed or passed on stays
    // active while it falls unseen, with its collider off, so being active is not enough.
    GameObject* Falling() const {
        for (auto& germ : game->germsArray)
            if (germ->activeSelf() && germ->GetComponent<engine::BoxCollider2D>()->enabled()) return germ.get();
        return nullptr;
    }
    // Calls the handler without any overlap in the physics, so positions do not matter. Both
    // objects need a box collider, as neither lookup is checked.
    void Hit(GameObject& germ, GameObject& by) {
        germ.GetComponent<Germ>()->OnTriggerEnter2D(*by.GetComponent<engine::BoxCollider2D>());
    }
    // A failed assertion leaves this helper but not the test that called it, so a loop of kills
    // goes on after the failure.
    void Kill() {
        GameObject* germ = Falling();
        ASSERT_NE(germ, nullptr);
        Hit(*germ, *shot);
        Hit(*germ, *shot);
        Seconds(kBetweenKills);
    }
    // Pool indices in rising order, not in the order of firing.
    std::vector<int> ActiveBullets() const {
        std::vector<int> active;
        for (int i = 0; i < kBullets; ++i)
            if (drag->Bullets[static_cast<size_t>(i)]->activeSelf()) active.push_back(i);
        return active;
    }

    GameObject* panel = nullptr;
    GermManager* game = nullptr;
    PlainDrag* drag = nullptr;
    GameObject* shot = nullptr;
    GameObject* passed = nullptr;
};

// One row: kills made out of a total of 8, the bar's expected fill, and whether the run has ended.
struct BarCase {
    int kills;
    float fill;
    bool over;
};

class GermBarTest : public GermShootingTest, public ::testing::WithParamInterface<BarCase> {};

// The bar fills with the kills; once full, the next kill ends the run.
TEST_P(GermBarTest, FillsWithTheKillsAndTheKillAfterAFullBarEndsTheRun) {
    Open();
    // Set after Open, which draws its own total; with 8, seven kills must show 7 / 8 = 0.875.
    game->TotalGerms = 8;
    for (int k = 0; k < GetParam().kills; ++k) Kill();
    EXPECT_FLOAT_EQ(GetParam().fill, game->Filling->fillAmount);
    EXPECT_EQ(GetParam().over, game->IsGameCompleted);
    EXPECT_EQ(GetParam().over, Falling() == nullptr) << "every germ goes when the run ends";
}

// The rows stand on both sides of the two limits: the eighth kill fills the bar and play goes on,
// the ninth leaves it at 1 and ends the run.
INSTANTIATE_TEST_SUITE_P(Kills, GermBarTest,
                         ::testing::Values(BarCase{1, 1.0f / 8, false}, BarCase{7, 7.0f / 8, false},
                                           BarCase{8, 1, false}, BarCase{9, 1, true}));

TEST_F(GermShootingTest, AGermDiesOnItsSecondHitAndTheStartColliderPassesItOnUncounted) {
    Open();
    EXPECT_TRUE(game->RB->simulated) << "the first germ switches the start collider's body on";
    GameObject* first = Falling();
    ASSERT_NE(first, nullptr);
    Hit(*first, *shot);
    EXPECT_EQ(first, Falling()) << "one hit does not kill";
    // The germ already has one hit; the start collider must clear that hit and add no kill.
    Hit(*first, *passed);
    EXPECT_EQ(0, game->KilledGerms);
    EXPECT_EQ(0, first->GetComponent<Germ>()->hitCount);
    EXPECT_TRUE(first->activeSelf()) << "it falls on unseen";
    GameObject* second = Falling();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    Hit(*second, *shot);
    Hit(*second, *shot);
    EXPECT_EQ(1, game->KilledGerms);
}

TEST_F(GermShootingTest, AGermFallsToTheBottomInTwoAndAHalfSecondsThenWaitsAtHome) {
    Open();
    GameObject* germ = Falling();
    ASSERT_NE(germ, nullptr);
    const Vec3 home = germ->GetComponent<Germ>()->Pos;
    // Open has already run one frame of the fall, so one frame less makes 1.25 s, half of the 2.5
    // s.
    Seconds(1.25f - 1.0f / 60);
    EXPECT_NEAR((home.y + Germ::kBottomY) / 2, germ->transform().localPosition().y, 15) << "linear";
    // Hides the germ halfway down, so the last check proves that its image is switched on again.
    Hit(*germ, *passed);
    // Brings the fall to 2.55 s, just past its end.
    Seconds(1.3f);
    EXPECT_FALSE(germ->activeSelf());
    EXPECT_EQ(home.y, germ->transform().localPosition().y);
    EXPECT_TRUE(germ->GetComponent<engine::Image>()->enabled()) << "seen again on its next turn";
}

// Ends with the ninth kill of eight: the plane hands over to its stand-in, which rises after 0.5 s
// for 1.5 s; the popup closes over 1 s and the clinic's step and task are done.
TEST_F(GermShootingTest, TheEndOfARunFliesThePlaneOffClosesThePopupAndHandsBackToTheClinic) {
    Open();
    game->TotalGerms = 8;
    drag->transform().SetPosition({0.6f, PlainDrag::kLineY, 0});
    for (int k = 0; k < 8; ++k) Kill();
    // Hit directly rather than through Kill, whose 0.3 s wait would shift the times measured
    // below. One hit does not kill, so both calls find the same germ.
    Hit(*Falling(), *shot);
    Hit(*Falling(), *shot);
    EXPECT_FALSE(drag->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(0, drag->transform().position().x);
    ASSERT_TRUE(game->SimplePlane->activeSelf());
    const float startY = game->SimplePlane->transform().localPosition().y;
    EXPECT_FLOAT_EQ(0.6f, game->SimplePlane->transform().position().x);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(startY, game->SimplePlane->transform().localPosition().y) << "still waiting";
    // Now 2.05 s after the last hit, past the 0.5 s wait and the 1.5 s rise.
    Seconds(1.6f);
    EXPECT_NEAR(startY + GermManager::kFlyOffRise, game->SimplePlane->transform().localPosition().y, 1);
    EXPECT_TRUE(panel->activeSelf()) << "the popup is closing";
    // At 3.1 s the popup's one-second closing is over. The task is done by now; the step is
    // checked 0.55 s later.
    Seconds(1.05f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(TaskDone());
    Seconds(0.55f);
    EXPECT_TRUE(StepDone());
}

// World x values: where the pointer ends, where the plane starts, and where the plane must stand
// afterwards.
struct PlaneCase {
    float pointerX;
    float startX;
    float expectedX;
};

class PlaneLineTest : public GermShootingTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneLineTest, TheDragMovesThePlaneAlongItsLineInsideItsEnds) {
    Open();
    drag->transform().SetPosition({GetParam().startX, PlainDrag::kLineY, 0});
    PressAt(drag->transform().position());
    // The two moves differ in height alone, and the plane must still stay on its line.
    MoveTo({GetParam().pointerX, 1.5f, 0});
    MoveTo({GetParam().pointerX, 1.6f, 0});
    EXPECT_NEAR(GetParam().expectedX, drag->transform().position().x, 1e-4f);
    EXPECT_FLOAT_EQ(PlainDrag::kLineY, drag->transform().position().y);
    Release();
}

// A pointer at 2 stops the plane at 1.11. A plane that starts at 1.12 can still be dragged back,
// while one at 1.2 stays put.
INSTANTIATE_TEST_SUITE_P(Drags, PlaneLineTest,
                         ::testing::Values(PlaneCase{0.5f, 0, 0.5f}, PlaneCase{-1.0f, 0, -1.0f},
                                           PlaneCase{2.0f, 0, 1.11f}, PlaneCase{-2.0f, 0, -1.11f},
                                           PlaneCase{0.3f, 1.12f, 0.3f},  // the end itself still takes the drag
                                           PlaneCase{0.3f, 1.2f, 1.2f}));  // past it, the drag is ignored

// Held fire takes the pool's bullets in turn but one short: with four, 1, 2, 0, 1, 2, 0.
TEST_F(GermShootingTest, HeldFireTakesTheBulletsInTurnAndNeverTheLastOne) {
    Open();
    drag->StartFire();
    Frames(1);
    std::vector<int> fired;
    for (int shotNumber = 0; shotNumber < 6; ++shotNumber) {
        std::vector<int> active = ActiveBullets();
        ASSERT_EQ(1u, active.size()) << "shot " << shotNumber;
        fired.push_back(active[0]);
        // Switched off by hand so that the next round finds one active bullet, the new one.
        drag->Bullets[static_cast<size_t>(active[0])]->SetActive(false);  // it hit something
        // One delay plus two frames: long enough for the next shot, too short for a second one.
        Seconds(drag->fireDelay + 2.0f / 60);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1, 2, 0}), fired);
}

// The plane's grab handle, tagged "Plane", is its fire control: held down it fires.
TEST_F(GermShootingTest, HoldingThePlanesHandleFiresAndLettingGoStops) {
    // Made under the plane and before Open, so a press at the plane's position lands on the
    // handle's collider.
    GameObject& handle = Make("GrabHandle", &drag->gameObject());
    handle.SetTag("Plane");
    handle.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.5f};
    handle.AddComponent<GrabObject_Gameplay>().Scale = {1.2f, 1.2f, 1};
    Open();
    PressAt(drag->transform().position());
    EXPECT_TRUE(drag->AllowFire);
    EXPECT_EQ(1u, ActiveBullets().size());
    Release();
    EXPECT_FALSE(drag->AllowFire);
}

TEST_F(GermShootingTest, ABulletLeavesHalfAUnitAboveTheMuzzleAndFliesUp) {
    Open();
    drag->StartFire();
    Frames(1);
    // The first shot takes index 1, not 0, as in the firing order checked above.
    GameObject& bullet = *drag->Bullets[1];
    EXPECT_FLOAT_EQ(PlainDrag::kLineY + Bullet::kAboveMuzzle, bullet.transform().position().y);
    Frames(6);
    EXPECT_GT(bullet.transform().position().y, PlainDrag::kLineY + 1);
    EXPECT_NEAR(0, bullet.transform().position().x, 1e-4f);
}

TEST_F(GermShootingTest, NothingIsFiredOnceTheRunIsOverOrAfterAReset) {
    Open();
    game->IsGameCompleted = true;
    drag->StartFire();
    Seconds(1);
    EXPECT_TRUE(ActiveBullets().empty());
    // The run is made live again before the reset, so the silence that follows comes from the
    // reset and not from the finished run.
    game->IsGameCompleted = false;
    drag->ResetPlain();
    Seconds(1);
    EXPECT_TRUE(ActiveBullets().empty());
    EXPECT_FALSE(drag->AllowFire);
}

TEST_F(GermShootingTest, AReopenedRunDrawsAnewEmptiesTheBarAndKeepsTheBulletCount) {
    Open();
    // One shot moves the bullet count off 0; otherwise a reset that cleared it would pass the last
    // check.
    drag->StartFire();
    Frames(1);
    game->TotalGerms = 8;
    for (int k = 0; k < 9; ++k) Kill();
    const int bullet = drag->BulletNumber;
    ASSERT_NE(0, bullet);
    game->resetPlaneValue();
    EXPECT_GE(game->TotalGerms, 8);
    EXPECT_LE(game->TotalGerms, 12);
    EXPECT_EQ(0, game->KilledGerms);
    EXPECT_FLOAT_EQ(0, game->Filling->fillAmount);
    EXPECT_TRUE(drag->gameObject().activeSelf());
    EXPECT_FALSE(game->SimplePlane->activeSelf());
    EXPECT_FALSE(game->IsGameCompleted);
    EXPECT_FALSE(game->RB->simulated);
    EXPECT_EQ(bullet, drag->BulletNumber);
}

// A pool of one bullet has no next bullet to turn round before: it fires its only one.
TEST_F(GermShootingTest, APoolOfOneBulletFiresThatBullet) {
    Open();
    // Shrinks the list the plane fires from; the other bullets remain in the scene, switched off.
    drag->Bullets.resize(1);
    drag->StartFire();
    Frames(1);
    EXPECT_EQ(0, drag->BulletNumber);
    EXPECT_TRUE(drag->Bullets[0]->activeSelf());
}

// Needs no open run: the draw happens in resetPlaneValue. Indices 0 to 8 must each come up in the
// 60 draws, and index 9 not once.
TEST_F(GermShootingTest, TheFirstGermIsNeverTheLastOfThePool) {
    std::vector<int> drawn(kGerms, 0);
    for (int run = 0; run < 60; ++run) {
        game->resetPlaneValue();
        drawn[static_cast<size_t>(game->CurruntGermValue)] += 1;
    }
    EXPECT_EQ(0, drawn[kGerms - 1]);
    for (int germ = 0; germ < kGerms - 1; ++germ) EXPECT_GT(drawn[static_cast<size_t>(germ)], 0) << germ;
}

}  // namespace
