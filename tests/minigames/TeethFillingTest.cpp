#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "tests/minigames/MiniGameFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kSize = MiniGame_TeethFilling::kCanvasSize;

// The cavity filling on its panel: three germs in the hole, the gun, the inner hole filler with
// its tip (the paint ray's source), the clear canvas over the cavity and the filled-tooth picture.
class TeethFillingTest : public MiniGameFixture {
protected:
    static constexpr int kGerms = 3;

    void SetUp() override {
        MiniGameFixture::SetUp();
        OpenStep(kHoleFilling, "holefiller");
        panel = &MakePanel("MiniGameKillingGerms");
        manager->MiniGameKillingGerms = panel;
        GameObject& popup = *panel->GetChild(1);
        game = &panel->AddComponent<MiniGame_TeethFilling>();
        GameObject& canvasObject = Make("FillingCanvas", &popup);
        canvasObject.transform().SetPosition({0, 1, 0});
        canvasObject.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(2, 2);
        canvasObject.AddComponent<engine::MeshRenderer>().sharedMaterial = std::make_shared<engine::Material>("Canvas");
        canvasObject.AddComponent<engine::MeshCollider>().SetEnabled(false);
        game->teethFilling = &canvasObject.AddComponent<Painting::PaintEngine>();
        game->teethFilling->paintLayerMask = 1;
        game->_Teeth = MiniGame_TeethFilling::GenerateColoredTex(16, 16, {1, 0.9f, 0.8f, 1});
        game->gun = &Tool("gun", popup);
        game->HoleFiller = &Tool("holefillerInner", popup);
        game->HoleFiller->SetActive(false);
        tip = &Make("Tip", game->HoleFiller.get());
        game->point = tip;
        game->fillTeeth = &Make("FilledTooth", &popup);
        game->fillTeeth->SetActive(false);
        game->Particles = &Make("Burst", &popup).AddComponent<engine::ParticleSystem>();
        for (int i = 0; i < kGerms; ++i) {
            GameObject& germ = Make("germ", &popup);
            germ.AddComponent<engine::Image>();
            germ.AddComponent<engine::BoxCollider2D>();
            germ.AddComponent<engine::TweenAnimation>().autoPlay = false;
            game->Germs.emplace_back(&germ.AddComponent<engine::Rigidbody2D>());
        }
        panel->SetActive(true);
        Frames(1);
    }

    GameObject& Tool(const std::string& name, GameObject& parent) {
        GameObject& tool = Make(name, &parent);
        tool.AddComponent<GameManagerDragHandler>();
        Make("Handle", &tool);
        Make("Effect", &tool);
        return tool;
    }
    engine::Color32 Pixel(int x, int y) const {
        const auto& p = game->teethFilling->pixels;
        const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // The filler comes out and its tip is put over the canvas point (x, y).
    void FillerOver(float u, float v) {
        game->HoleFiller->SetActive(true);
        tip->transform().SetPosition({-1 + 2 * u, 0 + 2 * v, 0});
    }
    // One drag of the filler as its handler reports it, with the pointer held down.
    void Hold(float seconds) {
        PressAt({0, -3, 0});
        game->OnDrag();
        Seconds(seconds);
        game->OnEndDrag();
        Release();
    }
    GameObject& Canvas() const { return game->teethFilling->gameObject(); }

    GameObject* panel = nullptr;
    MiniGame_TeethFilling* game = nullptr;
    GameObject* tip = nullptr;
};

TEST_F(TeethFillingTest, TheCanvasStartsClearAt512By512WithPointFilteringAboveTheCavity) {
    const Painting::PaintEngine& canvasEngine = *game->teethFilling;
    ASSERT_EQ(kSize, canvasEngine.texWidth);
    ASSERT_EQ(kSize, canvasEngine.texHeight);
    for (int at : {0, 100, 511}) EXPECT_EQ((engine::Color32{255, 255, 255, 0}), Pixel(at, at));
    EXPECT_EQ(engine::FilterMode::Point, MiniGame_TeethFilling::GenerateColoredTex(8, 8, {}).get()->filterMode);
    EXPECT_EQ(4, Canvas().GetComponent<engine::MeshRenderer>()->sortingOrder);
    for (auto& germ : game->Germs) EXPECT_FALSE(germ->simulated);
}

TEST_F(TeethFillingTest, TheGermsMoveWhenThePopupIsOpenAndTheFillerComesOutAfterTheLastOne) {
    game->EnableSimulation();
    for (auto& germ : game->Germs) {
        EXPECT_TRUE(germ->simulated);
        EXPECT_TRUE(germ->GetComponent<engine::TweenAnimation>()->IsPlaying());
    }
    game->ActiveNextTask();
    Seconds(1.45f);
    EXPECT_FALSE(game->HoleFiller->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(game->HoleFiller->activeSelf());
}

// The filling circle of radius 50 is stamped in the tooth pattern where the filler's tip is, not
// where the pointer is; it stops with the drag.
TEST_F(TeethFillingTest, HoldingTheFillerPaintsThePatternUnderItsTipAndLettingGoStops) {
    FillerOver(0.5f, 0.5f);
    PressAt({0, -3, 0});  // the finger is on the filler's handle, below the canvas
    game->OnDrag();
    Frames(1);
    EXPECT_EQ((engine::Color32{255, 230, 204, 255}), Pixel(256, 256));
    EXPECT_EQ(255, Pixel(256 + 45, 256).a) << "inside the circle";
    EXPECT_EQ(0, Pixel(256 + 60, 256).a) << "outside it";
    EXPECT_TRUE(Canvas().GetComponent<engine::MeshCollider>()->enabled());
    game->OnEndDrag();
    EXPECT_FALSE(Canvas().GetComponent<engine::MeshCollider>()->enabled());
    EXPECT_FALSE(game->teethFilling->drawEnabled);
    tip->transform().SetPosition({-0.5f, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(0, Pixel(128, 128 + 256).a);
    Release();
}

// The canvas is square and the hole round: held over the canvas's corners and edges, the filler
// paints up to the ellipse that touches the canvas's edges and never past it.
TEST_F(TeethFillingTest, TheFillingStaysInsideTheRoundHole) {
    auto insideHole = [](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f) / (kSize / 2.0f) - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / (kSize / 2.0f) - 1;
        return dx * dx + dy * dy < 1;
    };
    const std::vector<std::pair<float, float>> tips{{0.15f, 0.15f}, {0.85f, 0.15f}, {0.15f, 0.85f},
                                                    {0.85f, 0.85f}, {0.5f, 0.02f}, {0.98f, 0.5f}};
    for (const auto& [u, v] : tips) {
        FillerOver(u, v);
        Hold(0.1f);
    }
    int paintedInside = 0, paintedOutside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Pixel(x, y).a != 0) ++(insideHole(x, y) ? paintedInside : paintedOutside);
    EXPECT_EQ(0, paintedOutside);
    EXPECT_GT(paintedInside, 6 * 2000) << "each stamp reaches into the hole";
    EXPECT_EQ(255, Pixel(100, 100).a) << "inside the hole, near the corner's stamp";
}

struct HoldingCase {
    float first;
    float second;
    bool filled;
};

class FillingTimeTest : public TeethFillingTest, public ::testing::WithParamInterface<HoldingCase> {};

// 51 waits of 0.05 s: about 2.55 s of holding in all, over any number of drags, on the canvas
// or off it.
TEST_P(FillingTimeTest, TheFillingIsDoneAfterAboutTwoAndAHalfSecondsOfHoldingInAll) {
    FillerOver(2, 2);  // off the canvas: the timer runs all the same
    Hold(GetParam().first);
    EXPECT_FALSE(game->fillTeeth->activeSelf());
    Hold(GetParam().second);
    EXPECT_EQ(GetParam().filled, game->fillTeeth->activeSelf());
    EXPECT_EQ(GetParam().filled, !Canvas().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Drags, FillingTimeTest,
                         ::testing::Values(HoldingCase{1.0f, 1.55f, true}, HoldingCase{1.0f, 1.45f, false},
                                           HoldingCase{2.0f, 0.6f, true}, HoldingCase{0.5f, 1.5f, false}));

TEST_F(TeethFillingTest, FiftySubtractionsLeaveASliverSoTheFiftySecondPassFinishes) {
    float progress = 1.0f;
    int passes = 0;
    while (true) {
        ++passes;
        if (!(progress > 0)) break;
        progress -= MiniGame_TeethFilling::kWorkPerTick;
    }
    EXPECT_EQ(52, passes);
}

// Shown filled, the tooth waits 0.5 s, then 0.6 s; the popup closes over 1 s and the clinic's
// step and task are done; everything stands ready for another visit but the canvas.
TEST_F(TeethFillingTest, TheFilledToothClosesThePopupAndTheGameIsReset) {
    game->gun->transform().SetLocalPosition({10, 10, 0});
    game->Germs[0]->gameObject().SetActive(false);
    game->Germs[1]->GetComponent<engine::Image>()->color.a = -0.1f;
    game->gun->GetComponent<GameManagerDragHandler>()->DragObjectiveCompleted = true;
    game->NumberOfGermsKilled = kGerms;
    FillerOver(0.5f, 0.5f);
    PressAt({0, -3, 0});
    game->OnDrag();
    Seconds(2.6f);
    ASSERT_TRUE(game->fillTeeth->activeSelf());
    EXPECT_FALSE(game->IsToothFillingCompleted);
    Seconds(0.5f);
    EXPECT_TRUE(game->IsToothFillingCompleted);
    EXPECT_FALSE(game->teethFilling->drawEnabled);
    Seconds(0.6f);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(1.05f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(TaskDone());
    EXPECT_EQ((Vec3{293, -728, 0}), game->gun->transform().localPosition());
    EXPECT_EQ((Vec3{450, -710, 0}), game->HoleFiller->transform().localPosition());
    EXPECT_FALSE(game->HoleFiller->activeSelf());
    for (auto& germ : game->Germs) {
        EXPECT_TRUE(germ->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(1, germ->GetComponent<engine::Image>()->color.a);
        EXPECT_TRUE(germ->GetComponent<engine::BoxCollider2D>()->enabled());
    }
    EXPECT_FALSE(game->fillTeeth->activeSelf());
    EXPECT_FALSE(game->gun->GetComponent<GameManagerDragHandler>()->DragObjectiveCompleted);
    EXPECT_EQ(0, game->NumberOfGermsKilled);
    EXPECT_FLOAT_EQ(1, game->myProgress);
    EXPECT_FALSE(game->IsToothFillingCompleted);
    EXPECT_FALSE(Canvas().activeSelf()) << "the canvas is not brought back";
    Seconds(0.55f);
    EXPECT_TRUE(StepDone());
}

}  // namespace
