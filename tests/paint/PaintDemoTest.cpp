/*
 * Plays the paint demo scene through headless input and checks the engine state, canvas bytes and
 * textures that result. Button clicks and strokes are turned from world positions into screen
 * points by the main camera, so the scene must be loaded before either helper is used. Each helper
 * runs frames after its input, and the tests then read the engine that the demo controller holds.
 * The button table pairs an object name with a condition on that engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Camera.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "game/paint/PaintDemoController.h"
#include "tests/support/EngineTest.h"

namespace paint_tests {
namespace {

using Painting::DrawMode;
using Painting::PaintDemoController;
using Painting::PaintEngine;

// The demo scene, played by pressing its buttons and painting on its canvas.
class PaintDemo : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input_ = &engine::Input::UseHeadless();
        engine().LoadSceneNow("PaintDemo");
        // The controller is looked up after these frames, so the tests start from a scene that has
        // already run.
        Frames(2);
        demo_ = engine::GameObject::Find("PaintCanvas")->GetComponent<PaintDemoController>();
    }
    PaintDemoController& demo() { return *demo_; }
    PaintEngine& paint() { return *demo_->paintEngine; }

    engine::Vec2 Screen(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The screen point over canvas pixel (x, y): the 5 x 5 quad centred at (0, 1.6).
    engine::Vec2 OverPixel(float x, float y) { return Screen({-2.5f + (x + 0.5f) * 5 / 512, -0.9f + (y + 0.5f) * 5 / 512, 0}); }
    // The name is that of the scene object, and its position is where the pointer goes down and
    // up. An unknown name is not caught here: the result of Find is used at once.
    void Click(const std::string& button) {
        engine::Vec2 at = Screen(engine::GameObject::Find(button)->transform().position());
        input_->PointerDown(at);
        input_->PointerUp(at);
        Frames(3);
    }
    // The drag is fed in eight equal moves with a frame after each, so the engine samples points
    // along the way. From y 100 to y 400 that is a move of 37.5 pixels a frame. With equal end
    // points it becomes a hold on one pixel.
    void Stroke(engine::Vec2 from, engine::Vec2 to) {
        input_->PointerDown(OverPixel(from.x, from.y));
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            input_->PointerMove(OverPixel(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8));
            Frames(1);
        }
        input_->PointerUp(OverPixel(to.x, to.y));
        Frames(2);
    }

private:
    engine::HeadlessInput* input_ = nullptr;
    PaintDemoController* demo_ = nullptr;
};

TEST_F(PaintDemo, StartsWithThePaintSurfaceOnTheCanvas) {
    ASSERT_TRUE(engine::GameObject::Find("PaintCanvas")->GetComponent<PaintDemoController>());
    EXPECT_TRUE(paint().drawEnabled);
    EXPECT_EQ(paint().texWidth, 512);
    EXPECT_EQ(paint().pixels, PaintEngine::ReadTextureBytes(*demo().paintSurface));
    EXPECT_TRUE(demo().patternExample2);
}

struct ButtonCase {
    // Doubles as the test's name suffix, so it may hold only letters, digits and underscores, and
    // no two cases may share it.
    const char* button;
    std::function<bool(const PaintEngine&)> holds;
};

class DemoButtons : public PaintDemo, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DemoButtons, EachButtonSetsTheCanvasUp) {
    Click(GetParam().button);
    EXPECT_TRUE(GetParam().holds(paint()));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DemoButtons,
    testing::Values(
        ButtonCase{"SetUpBitmapBrushType1", [](const PaintEngine& e) { return e.drawMode == DrawMode::CustomBrush && e.customBrushWidth == 48; }},
        ButtonCase{"SetUpBitmapBrushType2", [](const PaintEngine& e) { return e.brushMode == Painting::BrushProperties::Pattern && e.customPatternWidth == 32; }},
        ButtonCase{"SetUpStampBrush", [](const PaintEngine& e) { return e.drawMode == DrawMode::Stamp; }},
        ButtonCase{"SetUppFlooodFillBrush", [](const PaintEngine& e) { return e.drawMode == DrawMode::FloodFill && !e.canDrawOnBlack && !e.useLockArea; }},
        ButtonCase{"SetUpVectorBrushType", [](const PaintEngine& e) { return e.customBrushWidth == 128 && e.customBrushHeight == 32 && e.drawMode == DrawMode::Default; }},
        ButtonCase{"SetUpVectorBrushType2", [](const PaintEngine& e) { return e.customBrushWidth == 32 && e.customBrushHeight == 128 && e.drawMode == DrawMode::Pattern; }},
        ButtonCase{"ToogleMultitouch", [](const PaintEngine& e) { return e.multitouchEnabled && e.connectBrushStokes; }},
        ButtonCase{"DrawLine2", [](const PaintEngine& e) { return e.isLinePaint && !e.isPatternLine && e.brushSize == 10; }},
        ButtonCase{"DrawLine3", [](const PaintEngine& e) { return e.isLinePaint && e.isPatternLine; }},
        ButtonCase{"ToogleLockMask", [](const PaintEngine& e) { return e.useLockArea && e.useMaskLayerOnly && e.useThreshold && e.maskPixels.size() == 512u * 512 * 4; }}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.button); });

TEST_F(PaintDemo, LockMaskButtonTwiceLeavesTheLockFlagsOff) {
    Click("ToogleLockMask");
    // The first click switches the three flags on, as the button table checks; the second has to
    // take all of them back.
    Click("ToogleLockMask");
    EXPECT_FALSE(paint().useLockArea);
    EXPECT_FALSE(paint().useMaskLayerOnly);
    EXPECT_FALSE(paint().useThreshold);
}

TEST_F(PaintDemo, StrokeUndoAndRedoThroughTheButtons) {
    // A copy, not a reference: the canvas bytes change under the strokes, and undo is judged
    // against this state.
    const auto before = paint().pixels;
    Click("SetUpBitmapBrushType1");
    Stroke({150, 100}, {150, 400});
    const auto painted = paint().pixels;
    EXPECT_NE(painted, before);
    Click("DoUndo");
    EXPECT_EQ(paint().pixels, before);
    Click("DoRedo");
    // The replay stamps every recorded position and joins them, so it covers at least the stroke.
    int differing = 0;
    // Looks only at bytes the stroke changed, so extra pixels covered by the replay's joins do not
    // count as differences.
    for (size_t i = 0; i < painted.size(); ++i)
        if (painted[i] != before[i]) differing += paint().pixels[i] != painted[i];
    EXPECT_EQ(differing, 0);
    EXPECT_NE(paint().pixels, before);
}

TEST_F(PaintDemo, FillStaysInsideItsStripe) {
    Click("SetUppFlooodFillBrush");
    // Both ends are the same pixel, which makes this a press held in place at (10, 10).
    Stroke({10, 10}, {10, 10});
    // Pixel (10, 10) starts at byte (10 * 512 + 10) * 4 = 20520; + 2 is its blue channel and + 0
    // its red. Red is what tells the fill from white, because white has full blue as well.
    EXPECT_EQ(paint().pixels[(10 * 512 + 10) * 4 + 2], 255);
    EXPECT_EQ(paint().pixels[(10 * 512 + 10) * 4 + 0], 0);     // blue
    EXPECT_EQ(paint().pixels[(10 * 512 + 300) * 4 + 0], 255);  // the next white stripe is untouched
}

TEST_F(PaintDemo, ReadBackAndRotateShowTheirTextures) {
    Click("ReadUnreadableTex");
    EXPECT_TRUE(demo().paintSurface->isReadable);
    EXPECT_EQ(paint().texWidth, 512);
    Click("RotateTexture");
    // The preview is a UI image, so the rotated result is read from the texture it shows and not
    // from the canvas.
    auto* preview = demo().rotatedTextureDisplay->GetComponent<engine::RawImage>();
    ASSERT_TRUE(preview->texture);
    EXPECT_EQ(preview->texture->width(), 512);
}

}  // namespace
}  // namespace paint_tests
