#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Color32.h"
#include "engine/assets/DrawingFields.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Touch.h"
#include "game/paint/BrushProperties.h"
#include "game/paint/DrawMode.h"
#include "game/paint/VectorBrush.h"

namespace engine {
class Material;
}

namespace Painting {

class PaintUndoManager;
class UStep;

// One paintable picture: an RGBA byte canvas in main memory shown through a texture on the
// object's quad. Rays from the pointer (or from `raySource`) hit the quad's mesh collider and the
// texture coordinate of the hit picks the canvas pixel. The drawing itself is done by the tool
// classes in Painting::Tools, which read and write the public fields below directly.
//
// Canvas layout (every canvas-sized buffer and the brush buffer): pixel (x, y) is the four bytes
// R, G, B, A at (y * width + x) * 4, rows from the bottom up. The pattern tile is column by
// column: tile pixel (x, y) at (x * N + y) * 4.
class PaintEngine : public engine::Component {
public:
    static constexpr int kFingerCount = 20;

    bool drawEnabled = false;
    engine::Ref<PaintUndoManager> undoController;
    BrushProperties brushMode = BrushProperties::Default;
    uint32_t paintLayerMask = 0;
    bool createCanvasMesh = false;
    bool connectBrushStokes = true;
    engine::Color32 paintColor{255, 0, 0, 255};
    int32_t brushSize = 24;
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    DrawMode drawMode = DrawMode::CustomBrush;
    bool useLockArea = false;
    bool useMaskLayerOnly = false;
    bool useThreshold = false;
    uint8_t paintThreshold = 128;
    std::vector<uint8_t> lockMaskPixels;
    bool canDrawOnBlack = true;
    std::string targetTexture = "_MainTex";
    engine::FilterMode filterMode = engine::FilterMode::Point;
    engine::Color32 clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    std::shared_ptr<engine::Texture2D> maskTex;
    std::shared_ptr<engine::Texture2D> customBrush;
    bool useCustomBrushAlpha = true;
    std::vector<uint8_t> customBrushBytes;
    int32_t customBrushWidth = 0;
    int32_t customBrushHeight = 0;
    int32_t customBrushWidthHalf = 0;
    std::shared_ptr<engine::Texture2D> customPattern;
    std::vector<uint8_t> patternBrushBytes;
    int32_t customPatternWidth = 0;
    int32_t customPatternHeight = 0;
    bool undoEnabled = false;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> maskPixels;
    std::shared_ptr<engine::Texture2D> tex;
    int32_t texWidth = 0;
    int32_t texHeight = 0;
    bool textureNeedsUpdate = false;
    std::shared_ptr<engine::Texture2D> pattenTexture;
    engine::Ref<engine::GameObject> raySource;  // its transform is the alternative ray source
    bool useAlternativeRay = false;
    bool multitouchEnabled = false;
    bool isLinePaint = false;
    int32_t lineEdgeSize = 0;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    bool isPatternLine = false;
    bool useSmartFloodFill = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t);

    void Start() override;
    void Update() override;

    void InitializeEverything();
    void ImmediateDraw(const engine::Transform& raySource);
    bool IsRaycastInsideMask(engine::Vec3 screenPosition);
    void CopyUndoPixels(std::vector<uint8_t>& destiniation) const;
    void CreateAreaLockMask(int x, int y);
    void ReadCurrentCustomBrush();
    void ReadCurrentCustomPattern(const std::shared_ptr<engine::Texture2D>& patternTexture);
    void ClearImage();
    void ClearImageWithImage();
    void ReadMaskImage();
    void ReadClearingImage();
    bool CompareThreshold(uint8_t a, uint8_t b) const;
    void SetMaskTextureMode();
    bool SetBitmapBrush(const std::shared_ptr<engine::Texture2D>& brushTexture, BrushProperties brushType,
                        bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor, bool usesLockMasks,
                        bool useBrushAlpha, const std::shared_ptr<engine::Texture2D>& brushPattern);
    bool SetVectorBrush(VectorBrush type, int sizeX, int sizeY, engine::Color brushColor,
                        const std::shared_ptr<engine::Texture2D>& pattern, bool isAditiveBrush,
                        bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha);
    bool SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks);
    bool SetDrawingTexture(const std::shared_ptr<engine::Texture2D>& texture);
    bool SetDrawingMask(const std::shared_ptr<engine::Texture2D>& texture);
    void SetLineBrush(int sizeOfBrush, int edgeSize, engine::Color color,
                      const std::shared_ptr<engine::Texture2D>& lineCorePattern,
                      const std::shared_ptr<engine::Texture2D>& lineEdgePattern);

    // Brush set-up conversion: each channel clamped to 0..1, times 255, nearest integer, halves
    // to the even neighbour.
    static engine::Color32 ToColor32Nearest(engine::Color color);
    // Image reading conversion: the integer part of channel * 255.
    static std::vector<uint8_t> ReadTextureBytes(const engine::Texture2D& texture);
    static void ReadTextureBytes(const engine::Texture2D& texture, std::vector<uint8_t>& bytes);

    // Uploads the canvas when something was painted: only the band of rows the strokes changed
    // when every change of the frame was marked as a stroke, else the whole canvas.
    void UpdateTexture();
    // What drawing marks: the rows a circle or rectangle stroke from one canvas point to another
    // may have changed (any other drawing mode: everything), or everything.
    void MarkStrokeChanged(engine::Vec2 from, engine::Vec2 to);
    void MarkAllChanged();

private:
    friend class PaintUndoManager;

    void MousePaint();
    void MousePaint2();
    void TouchPaint();
    void MarkRowsChanged(int64_t centreY, int64_t reach);
    int64_t StampReach() const;
    void CreateCanvasQuad();
    void ShowThroughRawImage();

    // The ray through a screen point from the main camera; true with the canvas position of the
    // hit when it lands on this object's own collider.
    bool AimAt(engine::Vec3 screenPoint, engine::Vec2& position);
    bool HitsOwnCollider() const;
    engine::Vec3 PointerScreenPoint() const;
    std::shared_ptr<UStep> NewUndoStep() const;
    void AddUndoCoordinate(engine::Vec2 at);
    void FinishUndoStep();
    // The step of a stroke that starts now (with undo on).
    void StartUndoStep();
    void StampAtPointer();
    void JoinToPointer();
    void TouchStamp(engine::Vec2 at, bool smartFill);
    void PressLine();
    void HoldLine();
    void ReleaseLine();
    void WidenLine();
    void NarrowLine();

    // The colour fill of the current settings at a canvas pixel; the automatic-mask fill first when
    // `smartFirst` and `useSmartFloodFill` are set.
    void DrawFill(int x, int y, bool smartFirst);
    // Line painting: the dots where a line starts and ends, and one segment from `from` to `to`
    // joined at `before` (the position before `from`).
    void DrawLineDot(engine::Vec2 at);
    void DrawLineEndDot(engine::Vec2 at, engine::Vec2 older);
    void DrawLineSegment(engine::Vec2 to, engine::Vec2 from, engine::Vec2 before);
    void DrawCoreDot(engine::Vec2 at);
    void DrawEdgeDot(engine::Vec2 at);

    engine::Material* CanvasMaterial() const;
    void ReadCanvasSize(engine::Material* material);
    void UploadPixels(const std::vector<uint8_t>& bytes);
    // A new canvas texture of the given size, filtered and addressed as the old one, shown.
    void ResizeCanvasTexture(int width, int height);
    // The material (and, with `createCanvasMesh`, the raw image) shows `tex`.
    void ShowCanvasTexture();

    struct ChangedRows {
        int first = INT_MAX;
        int last = -1;
        bool everything = false;
        bool known() const { return !everything && first <= last; }
    };
    ChangedRows changedRows_;
    std::vector<uint8_t> undoPixels;
    std::shared_ptr<UStep> drawUndoStep;
    std::vector<uint8_t> clearPixels;
    int32_t clearWidth_ = 0;
    int32_t clearHeight_ = 0;
    engine::RaycastHit hit;
    bool wentOutside = false;
    bool usingClearingImage = false;
    engine::Vec2 pixelUV;
    engine::Vec2 pixelUVOld;
    std::array<engine::Vec2, kFingerCount> pixelUVs{};
    std::array<engine::Vec2, kFingerCount> pixelUVOlds{};
    engine::Vec2 pixelUVStamp{5000, 5000};
    engine::Vec2 pixelUV_older;
    std::array<engine::Vec2, kFingerCount> pixelUV_olders{};
    int32_t brushSizeTmp = 24;
    engine::Touch touch;
    bool lineWidened_ = false;
};

template <class T>
void PaintEngine::Reflect(engine::FieldTable<T>& t) {
    t.field("drawEnabled", &PaintEngine::drawEnabled)
        .optional("undoController", &PaintEngine::undoController)
        .field("brushMode", &PaintEngine::brushMode)
        .field("paintLayerMask", &PaintEngine::paintLayerMask)
        .field("createCanvasMesh", &PaintEngine::createCanvasMesh)
        .field("connectBrushStokes", &PaintEngine::connectBrushStokes)
        .field("paintColor", &PaintEngine::paintColor)
        .field("brushSize", &PaintEngine::brushSize)
        .field("useAdditiveColors", &PaintEngine::useAdditiveColors)
        .field("brushAlphaStrength", &PaintEngine::brushAlphaStrength)
        .field("drawMode", &PaintEngine::drawMode)
        .field("useLockArea", &PaintEngine::useLockArea)
        .field("useMaskLayerOnly", &PaintEngine::useMaskLayerOnly)
        .field("useThreshold", &PaintEngine::useThreshold)
        .field("paintThreshold", &PaintEngine::paintThreshold)
        .field("canDrawOnBlack", &PaintEngine::canDrawOnBlack)
        .field("targetTexture", &PaintEngine::targetTexture)
        .field("filterMode", &PaintEngine::filterMode)
        .field("clearColor", &PaintEngine::clearColor)
        .field("useMaskImage", &PaintEngine::useMaskImage)
        .field("maskTex", &PaintEngine::maskTex)
        .field("customBrush", &PaintEngine::customBrush)
        .field("useCustomBrushAlpha", &PaintEngine::useCustomBrushAlpha)
        .field("customBrushWidth", &PaintEngine::customBrushWidth)
        .field("customBrushHeight", &PaintEngine::customBrushHeight)
        .field("customPattern", &PaintEngine::customPattern)
        .field("customPatternWidth", &PaintEngine::customPatternWidth)
        .field("undoEnabled", &PaintEngine::undoEnabled)
        .field("tex", &PaintEngine::tex)
        .field("texWidth", &PaintEngine::texWidth)
        .field("texHeight", &PaintEngine::texHeight)
        .field("textureNeedsUpdate", &PaintEngine::textureNeedsUpdate)
        .optional("raySource", &PaintEngine::raySource)
        .field("useAlternativeRay", &PaintEngine::useAlternativeRay)
        .field("multitouchEnabled", &PaintEngine::multitouchEnabled)
        .field("isLinePaint", &PaintEngine::isLinePaint)
        .field("lineEdgeSize", &PaintEngine::lineEdgeSize)
        .field("vectorBrushType", &PaintEngine::vectorBrushType)
        .field("isPatternLine", &PaintEngine::isPatternLine)
        .field("useSmartFloodFill", &PaintEngine::useSmartFloodFill);
    t.operation("ClearImage", &PaintEngine::ClearImage);
}

}  // namespace Painting
