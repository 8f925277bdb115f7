/*
 * Turns button presses into settings on one paint engine. Start prepares a pattern and resets the
 * canvas; the operations that change the canvas then fetch it through Canvas and return early when
 * it is null. They only leave a brush, a mode and flags behind for later strokes, so a flag that
 * one operation does not assign may carry over from the operation before.
 */
#include "game/paint/PaintDemoController.h"

#include "engine/base/Log.h"
#include "engine/ui/RawImage.h"
#include "game/paint/PaintUtils.h"

namespace Painting {
namespace {

// Channels run from 0 to 1. Blue serves the bitmap brushes and the flood fill, red the first
// vector brush and both lines, grey the second vector brush.
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

PaintEngine* PaintDemoController::Canvas() {
    if (!paintEngine) engine::Log::Error("PAINT: the demo controller on '" + name() + "' has no paint engine");
    return paintEngine.get();
}

PaintDemoController::TexturePtr PaintDemoController::PatternFromSprite(const SpritePtr& sprite) const {
    return sprite ? PaintUtils::ConvertSpriteToTexture2D(*sprite) : nullptr;
}

void PaintDemoController::Start() {
    // Converted once here so that SetUpBitmapBrushType3 can reuse the texture at each press; an
    // unset sprite leaves it null.
    patternExample2 = PatternFromSprite(patternSprite2);
    DoReset();
}

void PaintDemoController::DoReset() {
    if (undoManager) undoManager->ClearSteps();
    SetUpQuadPaint();
}

void PaintDemoController::SetUpQuadPaint() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    // Without a surface the engine keeps its current drawing texture, and the flags below are
    // still set.
    if (paintSurface) canvas->SetDrawingTexture(paintSurface);
    canvas->useLockArea = false;
    canvas->useMaskLayerOnly = false;
    canvas->useThreshold = false;
    canvas->drawEnabled = true;
}

void PaintDemoController::UseBitmapBrush(DrawMode mode, BrushProperties type, const TexturePtr& pattern) {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    canvas->drawMode = mode;
    canvas->SetBitmapBrush(brushExample1, type, false, true, kBlue, false, false, pattern);
    canvas->drawEnabled = true;
}

void PaintDemoController::SetUpBitmapBrushType1() { UseBitmapBrush(DrawMode::CustomBrush, BrushProperties::Default, nullptr); }

void PaintDemoController::SetUpBitmapBrushType2() {
    // The pattern is an argument, so the sprite is converted anew at each press, before
    // UseBitmapBrush checks for a canvas.
    UseBitmapBrush(DrawMode::CustomBrush, BrushProperties::Pattern, PatternFromSprite(patternSprite));
}

void PaintDemoController::SetUpBitmapBrushType3() {
    UseBitmapBrush(DrawMode::CustomBrush, BrushProperties::Pattern, patternExample2);
}

void PaintDemoController::SetUpStampBrush() { UseBitmapBrush(DrawMode::Stamp, BrushProperties::Default, nullptr); }

void PaintDemoController::ToogleLockMask() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    // Flipped only once a canvas is known, so a press without one leaves the state alone. From
    // false, a press hands over the mask and sets all three flags; the next press clears the flags
    // and does not touch the mask.
    lockMode = !lockMode;
    if (lockMode) canvas->SetDrawingMask(maskTexture);
    canvas->useLockArea = lockMode;
    canvas->useMaskLayerOnly = lockMode;
    canvas->useThreshold = lockMode;
}

void PaintDemoController::SetUppFlooodFillBrush() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    canvas->SetFloodFIllBrush(kBlue, true);
    canvas->drawEnabled = true;
    canvas->useLockArea = false;
    canvas->useThreshold = false;
    // With this false, the canvas fills in FloodFillTools refuse to start on a black pixel.
    canvas->canDrawOnBlack = false;
}

void PaintDemoController::SetUpVectorBrushType() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    canvas->drawMode = DrawMode::Default;
    canvas->SetVectorBrush(VectorBrush::Rectangular, 32, 128, kRed, nullptr, false, false, false, false);
    canvas->drawEnabled = true;
    // Written after SetVectorBrush, so 128 by 32 stands whatever size that call leaves.
    canvas->customBrushWidth = 128;
    canvas->customBrushHeight = 32;
}

void PaintDemoController::SetUpVectorBrushType2() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    canvas->SetVectorBrush(VectorBrush::Rectangular, 32, 32, kGrey, PatternFromSprite(patternSprite), false, false,
                           false, false);
    canvas->drawEnabled = true;
    canvas->customBrushWidth = 32;
    canvas->customBrushHeight = 128;
}

void PaintDemoController::ToogleMultitouch() {
    PaintEngine* canvas = Canvas();
    if (!canvas) return;
    // Set at every press, also the one that turns multi-touch off; only the flag below alternates.
    canvas->connectBrushStokes = true;
    canvas->multitouchEnabled = !canvas->multitouchEnabled;
}

void PaintDemoController::DrawLine2() {
    if (PaintEngine* canvas = Canvas()) canvas->SetLineBrush(10, 0, kRed, nullptr, nullptr);
}

void PaintDemoController::DrawLine3() {
    if (PaintEngine* canvas = Canvas()) canvas->SetLineBrush(10, 0, kRed, PatternFromSprite(patternSprite), nullptr);
}

void PaintDemoController::DoUndo() {
    if (undoManager) undoManager->UndoLastStep();
}

void PaintDemoController::DoRedo() {
    if (undoManager) undoManager->RedoLastStep();
}

void PaintDemoController::ReadUnreadableTex() {
    PaintEngine* canvas = Canvas();
    if (!canvas || !unreadableTex2D) return;
    // Replaces the surface for good, so later resets and RotateTexture work from this texture.
    paintSurface = PaintUtils::ReadUnreadableTexture(*unreadableTex2D);
    canvas->SetDrawingTexture(paintSurface);
}

void PaintDemoController::RotateTexture() {
    // Starts from paintSurface and not from the image on display, and needs no paint engine.
    if (!rotatedTextureDisplay || !paintSurface) return;
    if (auto* image = rotatedTextureDisplay->GetComponent<engine::RawImage>())
        image->texture = PaintUtils::RotateTexture(*paintSurface, rotationAngle);
}

}  // namespace Painting
