/*
 * Holds what the demo screen is given, such as the engine, textures and sprites, and the table
 * that exposes it by name. Reflect pairs strings with the public fields and the button operations,
 * so both can be reached without knowing the C++ members. Start derives a pattern from one of
 * these fields, so they must be filled before it runs. The private helpers and the lock state stay
 * out of the table.
 */
#pragma once
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/PaintUndoManager.h"

namespace Painting {

// The paint demo screen: each public operation, bound to a button, sets the canvas up for one
// kind of brush, switches lock masks or multi-touch, or undoes and redoes.
class PaintDemoController : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The operations that change the canvas need this; without it they log an error and do nothing
    // to the canvas.
    engine::Ref<PaintEngine> paintEngine;
    TexturePtr paintSurface;
    // Read only at the press that turns lock mode on, so a texture assigned later waits for the
    // next such press.
    TexturePtr maskTexture;
    TexturePtr brushExample1, brushExample2, brushExample3;
    // A value given for patternExample2 does not survive Start, which overwrites it with the
    // converted patternSprite2.
    TexturePtr patternExample1, patternExample2, patternExample3;
    // patternSprite is converted at each use, so a new sprite shows at the next press;
    // patternSprite2 is converted only in Start, so a later change does not reach the brush.
    SpritePtr patternSprite, patternSprite2;
    // Optional: without it undo and redo do nothing, and a reset still sets up the canvas.
    engine::Ref<PaintUndoManager> undoManager;
    TexturePtr unreadableTex2D;
    // Must carry a RawImage component to show the rotated texture; without one nothing is rotated.
    engine::Ref<engine::GameObject> rotatedTextureDisplay;
    float rotationAngle = 32;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t);

    void Start() override;

    void SetUpQuadPaint();
    void SetUpBitmapBrushType1();
    void SetUpBitmapBrushType2();
    void SetUpBitmapBrushType3();
    void SetUpStampBrush();
    void ToogleLockMask();
    void SetUppFlooodFillBrush();
    void DoUndo();
    void DoRedo();
    void DoReset();
    void SetUpVectorBrushType();
    void SetUpVectorBrushType2();
    void ToogleMultitouch();
    void DrawLine2();
    void DrawLine3();
    void ReadUnreadableTex();
    void RotateTexture();

private:
    // The canvas, or nullptr after logging that the scene gave none.
    PaintEngine* Canvas();
    // Returns nullptr for an unset sprite, which the brush setups pass on as having no pattern.
    TexturePtr PatternFromSprite(const SpritePtr& sprite) const;
    // The first brush example in blue, drawing in `mode`.
    void UseBitmapBrush(DrawMode mode, BrushProperties type, const TexturePtr& pattern);

    // Not in the field table, so it starts false and the first press with a canvas turns the lock
    // on.
    bool lockMode = false;
};

// Defined in the header because a template's body must be visible wherever it is instantiated.
template <class T>
void PaintDemoController::Reflect(engine::FieldTable<T>& t) {
    // The strings are independent of the C++ names: renaming a member leaves its string as it was,
    // while changing a string breaks whatever looks the field up by it.
    t.field("paintEngine", &PaintDemoController::paintEngine)
        .field("paintSurface", &PaintDemoController::paintSurface)
        .field("maskTexture", &PaintDemoController::maskTexture)
        .field("brushExample1", &PaintDemoController::brushExample1)
        .field("brushExample2", &PaintDemoController::brushExample2)
        .field("brushExample3", &PaintDemoController::brushExample3)
        .field("patternExample1", &PaintDemoController::patternExample1)
        .field("patternExample2", &PaintDemoController::patternExample2)
        .field("patternExample3", &PaintDemoController::patternExample3)
        .field("patternSprite", &PaintDemoController::patternSprite)
        .field("patternSprite2", &PaintDemoController::patternSprite2)
        .field("undoManager", &PaintDemoController::undoManager)
        .field("unreadableTex2D", &PaintDemoController::unreadableTex2D)
        .field("rotatedTextureDisplay", &PaintDemoController::rotatedTextureDisplay)
        .field("rotationAngle", &PaintDemoController::rotationAngle);
    // A new button operation needs an entry here as well as its declaration, or it cannot be found
    // by name.
    t.operation("SetUpQuadPaint", &PaintDemoController::SetUpQuadPaint)
        .operation("SetUpBitmapBrushType1", &PaintDemoController::SetUpBitmapBrushType1)
        .operation("SetUpBitmapBrushType2", &PaintDemoController::SetUpBitmapBrushType2)
        .operation("SetUpBitmapBrushType3", &PaintDemoController::SetUpBitmapBrushType3)
        .operation("SetUpStampBrush", &PaintDemoController::SetUpStampBrush)
        .operation("ToogleLockMask", &PaintDemoController::ToogleLockMask)
        .operation("SetUppFlooodFillBrush", &PaintDemoController::SetUppFlooodFillBrush)
        .operation("DoUndo", &PaintDemoController::DoUndo)
        .operation("DoRedo", &PaintDemoController::DoRedo)
        .operation("DoReset", &PaintDemoController::DoReset)
        .operation("SetUpVectorBrushType", &PaintDemoController::SetUpVectorBrushType)
        .operation("SetUpVectorBrushType2", &PaintDemoController::SetUpVectorBrushType2)
        .operation("ToogleMultitouch", &PaintDemoController::ToogleMultitouch)
        .operation("DrawLine2", &PaintDemoController::DrawLine2)
        .operation("DrawLine3", &PaintDemoController::DrawLine3)
        .operation("ReadUnreadableTex", &PaintDemoController::ReadUnreadableTex)
        .operation("RotateTexture", &PaintDemoController::RotateTexture);
}

}  // namespace Painting
