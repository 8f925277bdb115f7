#include "game/paint/PaintEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "game/paint/CanvasPixels.h"
#include "game/paint/BitmapBrushesTools.h"
#include "game/paint/FloodFillTools.h"
#include "game/paint/VectorBrushesTools.h"

namespace Painting {
namespace {

using engine::Texture2D;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

size_t CanvasBytes(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
}

}  // namespace

engine::Color32 PaintEngine::ToColor32Nearest(engine::Color color) {
    auto channel = [](float c) { return static_cast<uint8_t>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::vector<uint8_t> PaintEngine::ReadTextureBytes(const Texture2D& texture) {
    std::vector<engine::Color> colors = texture.GetPixels();
    std::vector<uint8_t> bytes(colors.size() * 4);
    auto channel = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    for (size_t i = 0; i < colors.size(); ++i) {
        bytes[i * 4 + 0] = channel(colors[i].r);
        bytes[i * 4 + 1] = channel(colors[i].g);
        bytes[i * 4 + 2] = channel(colors[i].b);
        bytes[i * 4 + 3] = channel(colors[i].a);
    }
    return bytes;
}

void PaintEngine::Start() { InitializeEverything(); }

engine::Material* PaintEngine::CanvasMaterial() const {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

void PaintEngine::UploadPixels(const std::vector<uint8_t>& bytes) {
    if (!tex) return;
    tex->LoadRawTextureData(bytes);
    tex->Apply();
}

void PaintEngine::InitializeEverything() {
    pixelUVs = {};
    pixelUVOlds = {};
    pixelUV_olders = {};
    {
        if (!GetComponent<engine::MeshCollider>())
            engine::Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
        auto* filter = GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh)
            engine::Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    }
    engine::Material* material = CanvasMaterial();
    ReadCanvasSize(material);
    if (!material || !material->HasProperty(targetTexture))
        engine::Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");
    std::shared_ptr<Texture2D> shown = material ? material->GetTexture(targetTexture) : nullptr;
    if (!shown) {
        tex = std::make_shared<Texture2D>(texWidth, texHeight);
        if (material) material->SetTexture(targetTexture, tex);
        pixels.assign(CanvasBytes(texWidth, texHeight), 0);
    } else {
        usingClearingImage = true;
        texWidth = shown->width();
        texHeight = shown->height();
        pixels.assign(CanvasBytes(texWidth, texHeight), 0);
        tex = std::make_shared<Texture2D>(texWidth, texHeight);
        ReadClearingImage();
        material->SetTexture(targetTexture, tex);
    }
    ClearImage();
    tex->filterMode = filterMode;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    if (useMaskImage) ReadMaskImage();
    if (undoEnabled) undoPixels = pixels;
    if (useLockArea) lockMaskPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    ReadCurrentCustomBrush();
}

void PaintEngine::ReadCanvasSize(engine::Material* material) {
    if (!useMaskImage) {
        texWidth = tex ? tex->width() : 0;
        texHeight = tex ? tex->height() : 0;
        return;
    }
    if (!maskTex) {
        engine::Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
        useMaskImage = false;
        return;
    }
    std::string materialName = material ? material->name : "";
    if (StartsWith(materialName, "CanvasWithAlpha") || StartsWith(materialName, "CanvasDefault")) {
        engine::Log::Warning(
            "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
            "'useMaskImage'");
        engine::Log::Warning(
            "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
            "'useMaskLayerOnly'");
        useMaskLayerOnly = false;
        useMaskImage = false;
        maskTex = nullptr;
        return;
    }
    texWidth = maskTex->width();
    texHeight = maskTex->height();
    if (material) material->SetTexture("_MaskTex", maskTex);
}

void PaintEngine::ReadClearingImage() {
    clearPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    engine::Material* material = CanvasMaterial();
    std::shared_ptr<Texture2D> picture = material ? material->GetTexture(targetTexture) : nullptr;
    if (!picture || !tex) return;
    // The picture goes through the 8-bit canvas texture first, as the graphics side would copy it.
    if (picture->width() == tex->width() && picture->height() == tex->height()) tex->SetPixels(picture->GetPixels());
    tex->Apply();
    std::vector<uint8_t> bytes = ReadTextureBytes(*tex);
    std::copy_n(bytes.begin(), std::min(bytes.size(), clearPixels.size()), clearPixels.begin());
}

void PaintEngine::ClearImage() {
    if (usingClearingImage) {
        ClearImageWithImage();
        return;
    }
    uint32_t packed = Tools::CanvasPixels::Pack(clearColor);
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) Tools::CanvasPixels::Store(pixels.data() + i, packed);
    UploadPixels(pixels);
}

void PaintEngine::ClearImageWithImage() {
    std::copy_n(clearPixels.begin(), std::min(clearPixels.size(), pixels.size()), pixels.begin());
    UploadPixels(clearPixels);
}

void PaintEngine::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    textureNeedsUpdate = false;
    UploadPixels(pixels);
}

void PaintEngine::ReadMaskImage() {
    maskPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    if (!maskTex) return;
    std::vector<uint8_t> bytes = ReadTextureBytes(*maskTex);
    std::copy_n(bytes.begin(), std::min(bytes.size(), maskPixels.size()), maskPixels.begin());
}

bool PaintEngine::SetDrawingMask(const std::shared_ptr<Texture2D>& texture) {
    maskPixels = texture ? ReadTextureBytes(*texture) : std::vector<uint8_t>{};
    return true;
}

void PaintEngine::SetMaskTextureMode() {
    useMaskImage = true;
    useLockArea = true;
    ReadMaskImage();
    if (engine::Material* material = CanvasMaterial()) material->SetTexture("_MaskTex", maskTex);
}

void PaintEngine::ReadCurrentCustomBrush() {
    if (!customBrush) return;
    customBrushWidth = customBrush->width();
    customBrushHeight = customBrush->height();
    customBrushBytes = ReadTextureBytes(*customBrush);
    customBrushWidthHalf = customBrushWidth / 2;
}

void PaintEngine::ReadCurrentCustomPattern(const std::shared_ptr<Texture2D>& patternTexture) {
    if (!patternTexture) return;
    pattenTexture = patternTexture;
    int width = patternTexture->width(), height = patternTexture->height();
    // Tiles are square: a pattern of other proportions is cut to the square at its bottom-left.
    int side = std::min(width, height);
    if (width != height)
        engine::Log::Warning("PAINT: pattern texture '" + patternTexture->name + "' is " + std::to_string(width) +
                             " x " + std::to_string(height) + ", not square; using its bottom-left " +
                             std::to_string(side) + " x " + std::to_string(side) + " square");
    customPatternWidth = side;
    customPatternHeight = side;
    std::vector<uint8_t> rows = ReadTextureBytes(*patternTexture);
    patternBrushBytes.assign(CanvasBytes(side, side), 0);
    // Column by column: tile pixel (x, y) at (x * side + y) * 4.
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            std::copy_n(rows.begin() + (static_cast<size_t>(y) * width + x) * 4, 4,
                        patternBrushBytes.begin() + (static_cast<size_t>(x) * side + y) * 4);
}

bool PaintEngine::CompareThreshold(uint8_t a, uint8_t b) const { return std::abs(int{a} - int{b}) <= paintThreshold; }

void PaintEngine::CopyUndoPixels(std::vector<uint8_t>& destiniation) const {
    std::copy_n(undoPixels.begin(), std::min(undoPixels.size(), destiniation.size()), destiniation.begin());
}

void PaintEngine::CreateAreaLockMask(int x, int y) {
    using Tools::FloodFillTools;
    if (useThreshold) {
        if (useMaskLayerOnly)
            FloodFillTools::LockAreaFillWithThresholdMaskOnly(x, y, *this);
        else
            FloodFillTools::LockMaskFillWithThreshold(x, y, *this);
    } else if (useMaskLayerOnly) {
        FloodFillTools::LockAreaFillMaskOnly(x, y, *this);
    } else {
        FloodFillTools::LockAreaFill(x, y, *this);
    }
}

bool PaintEngine::SetBitmapBrush(const std::shared_ptr<Texture2D>& brushTexture, BrushProperties brushType,
                                 bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor,
                                 bool usesLockMasks, bool useBrushAlpha,
                                 const std::shared_ptr<Texture2D>& brushPattern) {
    customBrush = brushTexture;
    ReadCurrentCustomBrush();
    brushMode = brushType;
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    paintColor = ToColor32Nearest(brushColor);
    useLockArea = usesLockMasks;
    useMaskLayerOnly = usesLockMasks;
    useThreshold = usesLockMasks;
    useCustomBrushAlpha = useBrushAlpha;
    if (brushPattern) ReadCurrentCustomPattern(brushPattern);
    isLinePaint = false;
    return true;
}

bool PaintEngine::SetVectorBrush(VectorBrush type, int sizeX, int sizeY, engine::Color brushColor,
                                 const std::shared_ptr<Texture2D>& pattern, bool isAditiveBrush,
                                 bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha) {
    vectorBrushType = type;
    if (pattern) {
        drawMode = DrawMode::Pattern;
        ReadCurrentCustomPattern(pattern);
        brushMode = BrushProperties::Pattern;
    } else {
        drawMode = DrawMode::Default;
        paintColor = ToColor32Nearest(brushColor);
        brushMode = BrushProperties::Default;
    }
    brushSize = sizeX;
    customBrushWidth = sizeY;
    customBrushHeight = sizeX;
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    useCustomBrushAlpha = useBrushAlpha;
    useLockArea = usesLockMasks;
    isLinePaint = false;
    return true;
}

bool PaintEngine::SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks) {
    isLinePaint = false;
    drawMode = DrawMode::FloodFill;
    paintColor = ToColor32Nearest(floodColor);
    useLockArea = usesLockMasks;
    return true;
}

void PaintEngine::SetLineBrush(int sizeOfBrush, int edgeSize, engine::Color color,
                               const std::shared_ptr<Texture2D>& lineCorePattern,
                               const std::shared_ptr<Texture2D>& lineEdgePattern) {
    isLinePaint = true;
    brushSize = sizeOfBrush;
    paintColor = ToColor32Nearest(color);
    lineEdgeSize = edgeSize;
    useAdditiveColors = false;
    useLockArea = false;
    useMaskImage = false;
    isPatternLine = lineCorePattern != nullptr;
    if (lineCorePattern) ReadCurrentCustomPattern(lineCorePattern);
    if (lineEdgeSize > 0 && !lineEdgePattern) {
        engine::Log::Error("Line edge set, but no pattern for line edge assigned!");
    } else if (lineEdgePattern) {
        customBrush = lineEdgePattern;
        ReadCurrentCustomBrush();
    }
    customBrushWidth = sizeOfBrush;
    customBrushHeight = sizeOfBrush;
}

bool PaintEngine::SetDrawingTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        engine::Log::Error("PAINT: SetDrawingTexture needs a texture; the canvas is left as it was");
        return true;
    }
    texWidth = texture->width();
    texHeight = texture->height();
    tex = std::make_shared<Texture2D>(texWidth, texHeight);
    pixels = ReadTextureBytes(*texture);
    UploadPixels(pixels);
    if (engine::Material* material = CanvasMaterial()) material->SetTexture(targetTexture, tex);
    if (undoEnabled) undoPixels = pixels;
    return true;
}

void PaintEngine::DrawFill(int x, int y, bool smartFirst) {
    using Tools::FloodFillTools;
    if (smartFirst && useSmartFloodFill)
        FloodFillTools::FloodFillAutoMaskWithThreshold(x, y, *this);
    else if (useThreshold)
        useMaskLayerOnly ? FloodFillTools::FloodFillMaskOnlyWithThreshold(x, y, *this)
                         : FloodFillTools::FloodFillWithTreshold(x, y, *this);
    else
        useMaskLayerOnly ? FloodFillTools::FloodFillMaskOnly(x, y, *this) : FloodFillTools::FloodFill(x, y, *this);
}

void PaintEngine::DrawCoreDot(engine::Vec2 at) {
    if (isPatternLine)
        Tools::VectorBrushesTools::DrawPatternCircle(int(at.x), int(at.y), *this);
    else
        Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), *this);
}

void PaintEngine::DrawLineDot(engine::Vec2 at) {
    if (lineEdgeSize > 0) {
        if (isPatternLine)
            Tools::BitmapBrushesTools::DrawPatternCircle(int(at.x), int(at.y), customBrushBytes, brushSize + lineEdgeSize,
                                                         *this);
        else
            Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), *this);
    }
    DrawCoreDot(at);
    textureNeedsUpdate = true;
}

void PaintEngine::DrawLineEndDot(engine::Vec2 at, engine::Vec2 older) {
    if (lineEdgeSize > 0) {
        if (isPatternLine)
            Tools::BitmapBrushesTools::DrawPatternCircle(int(at.x), int(at.y), customBrushBytes, brushSize + lineEdgeSize,
                                                         *this);
        else
            Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), *this);
        DrawCoreDot(older);
    }
    DrawCoreDot(at);
    textureNeedsUpdate = true;
}

void PaintEngine::DrawLineSegment(engine::Vec2 to, engine::Vec2 from, engine::Vec2 before) {
    using Tools::BitmapBrushesTools;
    int r = brushSize, e = lineEdgeSize;
    if (e > 0) {
        if (isPatternLine) {
            BitmapBrushesTools::DrawPatternCircle(int(to.x), int(to.y), customBrushBytes, r + e, *this);
            BitmapBrushesTools::DrawLineBrush(from, to, 2 * (r + e), true, customBrushBytes, *this);
            BitmapBrushesTools::DrawLineBrush(before, from, 2 * (r + e), true, customBrushBytes, *this);
            BitmapBrushesTools::DrawLineBrush(before, from, 2 * r, true, patternBrushBytes, *this);
            Tools::VectorBrushesTools::DrawPatternCircle(int(before.x), int(before.y), *this);
        } else {
            Tools::VectorBrushesTools::DrawCircle(int(to.x), int(to.y), *this);
            BitmapBrushesTools::DrawLineBrush(from, to, 2 * (r + e), false, patternBrushBytes, *this);
            BitmapBrushesTools::DrawLineBrush(before, from, 2 * (r + e), false, patternBrushBytes, *this);
            BitmapBrushesTools::DrawLineBrush(before, from, 2 * r, false, patternBrushBytes, *this);
            Tools::VectorBrushesTools::DrawCircle(int(before.x), int(before.y), *this);
        }
    }
    BitmapBrushesTools::DrawLineBrush(from, to, 2 * r, isPatternLine, patternBrushBytes, *this);
    DrawCoreDot(to);
    textureNeedsUpdate = true;
}

}  // namespace Painting
