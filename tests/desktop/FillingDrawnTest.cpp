#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "tests/desktop/OffscreenClinic.h"

namespace {

using engine::GameObject;

// The cavity filling of the clinic scene, drawn offscreen: what the filler paints into its canvas
// shows on the frame, at the filler's nozzle, while the filler is held.
class FillingDrawn : public OffscreenClinic {
protected:
    void SetUp() override {
        OffscreenClinic::SetUp();
        StartClinic(1, 5);
        Frames(10);
        panel_ = &CanvasChild("Panels/MiniGameKillingGerms");
        panel_->SetActive(true);
        panel_->GetChild(1)->transform().SetLocalScale({1, 1, 1});  // grown in
        Frames(1);
    }

    engine::Color32 PixelAt(engine::Vec3 world) const {
        const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return view_->Capture().At(static_cast<int>(screen.x), engine::Screen::height() - static_cast<int>(screen.y));
    }
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

    GameObject* panel_ = nullptr;
};

TEST_F(FillingDrawn, TheHoleTurnsTheColourOfTheFillingUnderTheHeldFiller) {
    auto* game = panel_->GetComponent<MiniGame_TeethFilling>();
    ASSERT_NE(game, nullptr);
    for (auto& germ : game->Germs) germ->gameObject().SetActive(false);  // shot away
    GameObject& filler = *game->HoleFiller;
    filler.SetActive(true);
    const engine::Vec3 hole = game->teethFilling->transform().position();
    const engine::Vec3 nozzle{hole.x - 0.25f, hole.y + 0.25f, 0};
    filler.transform().SetPosition(nozzle + (filler.transform().position() - game->point->transform().position()));
    // Just below and left of the nozzle, inside the painted circle and clear of the filler's picture.
    const engine::Vec3 spot{nozzle.x - 0.05f, nozzle.y - 0.05f, 0};
    Frames(1);
    const engine::Color32 hollow = PixelAt(spot);

    engine::HeadlessInput& input = engine::Input::UseHeadless();
    input.PointerDown({engine::Screen::width() / 2.0f, 20});  // the finger holds the filler, low on the screen
    game->OnDrag();
    Frames(2);
    const engine::Color32 filled = PixelAt(spot);
    game->OnEndDrag();
    input.PointerUp({engine::Screen::width() / 2.0f, 20});

    EXPECT_LT(Brightness(hollow), 300) << "the hole is dark before the filling";
    EXPECT_GT(Brightness(filled), 600) << "and light where the filling has been painted";
}

}  // namespace
