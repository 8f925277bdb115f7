/*
 * Runs a paintable canvas: input becomes pixel positions, brush tools change the CPU buffer
 * pixels, and the result is uploaded to the texture tex. InitializeEverything must come first,
 * since it sizes the buffer, texture and masks together. Update then picks mouse, line or touch
 * painting, which aims through AimAt, stamps or draws segments, records coordinates in an open
 * undo step and marks changed rows. UpdateTexture uploads those rows once at the end of the frame.
 * The Set...Brush methods only change settings that the next stamp reads, so they draw nothing
 * themselves.
 */
#include "game/paint/PaintEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Material.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/paint/BitmapBrushesTools.h"
#include "game/paint/CanvasPixels.h"
#include "game/paint/FloodFillTools.h"
#include "game/paint/PaintUndoManager.h"
#include "game/paint/UStep.h"
#include "game/paint/VectorBrushesTools.h"

namespace Painting {
namespace {

using engine::Texture2D;

// Searching backwards from position 0 can match nowhere else, so this is a prefix test that does
// not scan the rest of the text. An empty prefix matches.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Left squared to spare a square root; limits compared with it must be squared as well.
float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The undo step kind of a drawing mode.
int32_t StepType(DrawMode mode) {
    // Lines are not a drawing mode, so their kind, 4, is chosen in NewUndoStep. Default and
    // Pattern share kind 1 through the default branch.
    switch (mode) {
        case DrawMode::CustomBrush: return 0;
        case DrawMode::FloodFill: return 2;
        case DrawMode::Stamp: return 3;
        default: return 1;
    }
}

// Four bytes per pixel. Negative sizes count as 0, and both factors are widened before
// multiplying: 30000 x 30000 x 4 is 3,600,000,000, which would overflow a 32-bit int.
size_t CanvasBytes(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
}

}  // namespace

// Rounds where ReadTextureBytes truncates: a channel of 0.5 is 127.5, which becomes 128 here under
// the default rounding mode but 127 there. Swapping one conversion for the other shifts colours by
// one step, which matters where bytes are compared exactly.
engine::Color32 PaintEngine::ToColor32Nearest(engine::Color color) {
    auto channel = [](float c) { return static_cast<uint8_t>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::vector<uint8_t> PaintEngine::ReadTextureBytes(const Texture2D& texture) {
    std::vector<uint8_t> bytes;
    ReadTextureBytes(texture, bytes);
    return bytes;
}

// Fills the caller's vector, so storage that is already large enough is reused. The result is four
// bytes per pixel in RGBA order, in the texture's own row order.
void PaintEngine::ReadTextureBytes(const Texture2D& texture, std::vector<uint8_t>& bytes) {
    // A readable byte texture's colours are its bytes: a byte over 255 and back by truncation is
    // the same byte, so they are copied as they are.
    if (texture.isReadable && texture.format() == engine::TextureFormat::RGBA32) {
        const std::span<const uint8_t> raw = texture.GetRawTextureData();
        bytes.assign(raw.begin(), raw.end());
        return;
    }
    std::vector<engine::Color> colors = texture.GetPixels();
    bytes.resize(colors.size() * 4);
    // Clamping comes before the cast because converting a float outside the range of uint8_t is
    // undefined behaviour.
    auto channel = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    for (size_t i = 0; i < colors.size(); ++i) {
        bytes[i * 4 + 0] = channel(colors[i].r);
        bytes[i * 4 + 1] = channel(colors[i].g);
        bytes[i * 4 + 2] = channel(colors[i].b);
        bytes[i * 4 + 3] = channel(colors[i].a);
    }
}

void PaintEngine::Start() { InitializeEverything(); }

engine::Material* PaintEngine::CanvasMaterial() const {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

// Sends the whole buffer, so the bytes must match the size and format of tex. UpdateTexture uses
// it when the changed rows are not known.
void PaintEngine::UploadPixels(const std::vector<uint8_t>& bytes) {
    if (!tex) return;
    tex->LoadRawTextureData(bytes);
    tex->Apply();
}

// Order matters throughout: the canvas size is settled before any buffer is allocated, and the
// canvas is cleared before the undo picture is taken from it.
void PaintEngine::InitializeEverything() {
    pixelUVs = {};
    pixelUVOlds = {};
    pixelUV_olders = {};
    if (createCanvasMesh) {
        CreateCanvasQuad();
    } else {
        if (!GetComponent<engine::MeshCollider>())
            engine::Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
        auto* filter = GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh)
            engine::Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    }
    engine::Material* material = CanvasMaterial();
    // Gives a first size from the mask or the current texture; a picture found on the material
    // replaces it further down.
    ReadCanvasSize(material);
    if (!material || !material->HasProperty(targetTexture))
        engine::Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");
    // Looked up before the material is given the engine's own texture, because this picture
    // decides both the canvas size and what clearing restores.
    std::shared_ptr<Texture2D> shown = material ? material->GetTexture(targetTexture) : nullptr;
    if (!shown) {
        tex = std::make_shared<Texture2D>(texWidth, texHeight);
        if (material) material->SetTexture(targetTexture, tex);
        pixels.assign(CanvasBytes(texWidth, texHeight), 0);
    } else {
        // From here on ClearImage restores the picture instead of filling with clearColor.
        usingClearingImage = true;
        texWidth = shown->width();
        texHeight = shown->height();
        pixels.assign(CanvasBytes(texWidth, texHeight), 0);
        tex = std::make_shared<Texture2D>(texWidth, texHeight);
        // Has to run between creating tex and handing it to the material: it reads the picture
        // back from the material and uses tex as its 8-bit intermediate. After the next line the
        // material would return the blank canvas instead.
        ReadClearingImage();
        // No null check is needed, as shown can be set only when there is a material.
        material->SetTexture(targetTexture, tex);
    }
    ClearImage();
    tex->filterMode = filterMode;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    if (useMaskImage) ReadMaskImage();
    // Taken after ClearImage, so undo starts from the cleared canvas and not from the zeroed
    // buffer.
    if (undoEnabled) undoPixels = pixels;
    // All zeros means that no pixel is inside the lock area until CreateAreaLockMask runs;
    // IsRaycastInsideMask looks for the value 1.
    if (useLockArea) lockMaskPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    ReadCurrentCustomBrush();
}

// Without a mask the size comes from the current texture, or is 0 x 0 when there is none. With a
// mask the canvas takes the mask's size, so that one byte index addresses the same pixel in both.
// Both failure paths switch useMaskImage off, which also stops InitializeEverything from reading
// the mask.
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
    // Matched by prefix, so a name with something appended, such as an instance suffix, is still
    // recognised.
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

// Builds clearPixels, the copy that ClearImageWithImage restores, and remembers its width and
// height, because the canvas may change size later through SetDrawingTexture. If there is no
// picture or no texture, the copy stays all zero.
void PaintEngine::ReadClearingImage() {
    clearWidth_ = texWidth;
    clearHeight_ = texHeight;
    clearPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    engine::Material* material = CanvasMaterial();
    std::shared_ptr<Texture2D> picture = material ? material->GetTexture(targetTexture) : nullptr;
    if (!picture || !tex) return;
    // The picture goes through the 8-bit canvas texture first, as the graphics side would copy it;
    // a readable byte picture's bytes are what that copy gives.
    if (picture->width() == tex->width() && picture->height() == tex->height()) {
        if (picture->isReadable && picture->format() == engine::TextureFormat::RGBA32)
            tex->LoadRawTextureData(picture->GetRawTextureData());
        else
            tex->SetPixels(picture->GetPixels());
    }
    tex->Apply();
    const std::span<const uint8_t> bytes = tex->GetRawTextureData();
    // Bounded by the smaller buffer, so neither side is read or written past its end.
    std::copy_n(bytes.begin(), std::min(bytes.size(), clearPixels.size()), clearPixels.begin());
}

void PaintEngine::ClearImage() {
    if (usingClearingImage) {
        ClearImageWithImage();
        return;
    }
    // The buffer is filled even when the texture takes the shortcut below, since the brushes work
    // on the buffer and both must show the same picture.
    Tools::CanvasPixels::FillBuffer(pixels, Tools::CanvasPixels::Pack(clearColor));
    // The upload of a one-coloured canvas: the texture is filled the same way instead of copied.
    if (tex && tex->format() == engine::TextureFormat::RGBA32 && CanvasBytes(tex->width(), tex->height()) == pixels.size()) {
        tex->Fill(clearColor);
        tex->Apply();
    } else {
        UploadPixels(pixels);
    }
}

void PaintEngine::ClearImageWithImage() {
    // After a drawing texture of another size the canvas returns to the clearing picture's size,
    // buffer and texture together; the picture set up for undo is then this one.
    bool resized = clearPixels.size() != pixels.size();
    // The texture must be replaced before the upload, because the raw bytes of the clearing
    // picture have to fit the texture that receives them.
    if (resized) ResizeCanvasTexture(clearWidth_, clearHeight_);
    pixels = clearPixels;
    UploadPixels(pixels);
    if (resized && undoEnabled) undoPixels = pixels;
}

// Replaces the texture and the size fields but does not touch pixels; the caller must give the
// buffer the matching size straight afterwards. Filter and wrap modes are carried over, as a new
// texture would otherwise come with its own settings.
void PaintEngine::ResizeCanvasTexture(int width, int height) {
    std::shared_ptr<Texture2D> old = tex;
    texWidth = width;
    texHeight = height;
    tex = std::make_shared<Texture2D>(texWidth, texHeight);
    if (old) {
        tex->filterMode = old->filterMode;
        tex->wrapMode = old->wrapMode;
    }
    ShowCanvasTexture();
}

// Call it whenever tex is replaced by a new object: the material, and the raw image for a
// generated quad, would otherwise keep showing the old texture.
void PaintEngine::ShowCanvasTexture() {
    if (engine::Material* material = CanvasMaterial()) material->SetTexture(targetTexture, tex);
    if (createCanvasMesh) ShowThroughRawImage();
}

void PaintEngine::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    textureNeedsUpdate = false;
    // Takes the row range and resets it in one step, so marks made after this upload start from an
    // empty range.
    const ChangedRows changed = std::exchange(changedRows_, {});
    if (tex && changed.known())
        tex->UploadRows(pixels, changed.first, changed.last - changed.first + 1);
    else
        UploadPixels(pixels);
}

// Grows the pending range to cover the rows from centreY - reach to centreY + reach. It never
// shrinks before UpdateTexture, so several stamps in a frame share one upload that also covers the
// rows between them.
void PaintEngine::MarkRowsChanged(int64_t centreY, int64_t reach) {
    textureNeedsUpdate = true;
    // Once everything is marked, a narrower range adds nothing.
    if (changedRows_.everything) return;
    // The limits differ so that a stamp wholly off the canvas gives an empty range. With 100 rows,
    // centre 150 and reach 10 give first 100 and last 99; centre -50 gives first 0 and last -1.
    const int64_t first = std::clamp<int64_t>(centreY - reach, 0, texHeight);
    const int64_t last = std::clamp<int64_t>(centreY + reach, -1, texHeight - 1);
    changedRows_.first = std::min(changedRows_.first, static_cast<int>(first));
    changedRows_.last = std::max(changedRows_.last, static_cast<int>(last));
}

// For changes whose extent is not known, such as a flood fill. It overrides any row range until
// the next upload.
void PaintEngine::MarkAllChanged() {
    textureNeedsUpdate = true;
    changedRows_.everything = true;
}

void PaintEngine::MarkStrokeChanged(engine::Vec2 from, engine::Vec2 to) {
    // Circle and rectangle stamps along a line stay within their reach of it; other modes may
    // change anything.
    if (drawMode != DrawMode::Default && drawMode != DrawMode::Pattern) return MarkAllChanged();
    // Only the y values matter, because uploads are made of whole rows.
    const float low = std::min(from.y, to.y), high = std::max(from.y, to.y);
    // Converting NaN to an integer is undefined, and an infinite end gives no usable range, so
    // both fall back to a full upload.
    if (!std::isfinite(low) || !std::isfinite(high)) return MarkAllChanged();
    // The clamp keeps huge coordinates within what int64_t holds before the cast.
    const auto first = static_cast<int64_t>(std::clamp(low, -1e9f, 1e9f)) - StampReach();
    const auto last = static_cast<int64_t>(std::clamp(high, -1e9f, 1e9f)) + StampReach();
    // Turns the two ends into a centre and a reach; the + 1 makes up for what the halving drops.
    // For y from 10.7 to 20.2 and a reach of 5, first is 5 and last is 25, so the centre is 15 and
    // the reach 11, which marks rows 4 to 26.
    MarkRowsChanged((first + last) / 2, (last - first) / 2 + 1);
}

int64_t PaintEngine::StampReach() const {
    // A circle reaches brushSize rows up and down; a rectangle half its height (one more for odd sizes).
    return std::max<int64_t>({brushSize, customBrushHeight / 2 + 1, customBrushWidth / 2 + 1, 0}) + 1;
}

// Bytes are copied in one run, without fitting rows, so the mask must be as wide as the canvas for
// its pixels to line up. Whatever a shorter mask does not cover stays 0, and surplus bytes are
// dropped.
void PaintEngine::ReadMaskImage() {
    maskPixels.assign(CanvasBytes(texWidth, texHeight), 0);
    if (!maskTex) return;
    std::vector<uint8_t> bytes = ReadTextureBytes(*maskTex);
    std::copy_n(bytes.begin(), std::min(bytes.size(), maskPixels.size()), maskPixels.begin());
}

bool PaintEngine::SetDrawingMask(const std::shared_ptr<Texture2D>& texture) {
    // A null texture empties the mask. The bytes are taken at the texture's own size, not fitted
    // to the canvas as in ReadMaskImage.
    maskPixels = texture ? ReadTextureBytes(*texture) : std::vector<uint8_t>{};
    return true;
}

void PaintEngine::SetMaskTextureMode() {
    useMaskImage = true;
    useLockArea = true;
    ReadMaskImage();
    if (engine::Material* material = CanvasMaterial()) material->SetTexture("_MaskTex", maskTex);
}

// Without a brush image the previous bytes and sizes stay in force. It overwrites customBrushWidth
// and customBrushHeight, so a caller that wants other sizes has to set them afterwards, as
// SetLineBrush does.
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

// The limit is inclusive: 250 and 240 match at a threshold of 10, but not at 9. Widening to int
// first keeps the difference signed, so the order of the arguments does not matter.
bool PaintEngine::CompareThreshold(uint8_t a, uint8_t b) const { return std::abs(int{a} - int{b}) <= paintThreshold; }

void PaintEngine::CopyUndoPixels(std::vector<uint8_t>& destiniation) const {
    // The destination is not resized; when the sizes differ, only the shared leading part is
    // copied.
    std::copy_n(undoPixels.begin(), std::min(undoPixels.size(), destiniation.size()), destiniation.begin());
}

// Runs at the start of a press, before the first stamp, with the pressed pixel as the seed.
// useThreshold and useMaskLayerOnly are independent, which gives the four variants.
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
    // Reads the image that was just assigned, so the assignment has to come first. A null texture
    // leaves the bytes and sizes of the previous brush.
    ReadCurrentCustomBrush();
    brushMode = brushType;
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    paintColor = ToColor32Nearest(brushColor);
    // One argument drives three settings: an area-locked brush also compares with a threshold and
    // looks at the mask layer.
    useLockArea = usesLockMasks;
    useMaskLayerOnly = usesLockMasks;
    useThreshold = usesLockMasks;
    useCustomBrushAlpha = useBrushAlpha;
    // Without a pattern argument, the tile from an earlier call stays loaded.
    if (brushPattern) ReadCurrentCustomPattern(brushPattern);
    isLinePaint = false;
    return true;
}

bool PaintEngine::SetVectorBrush(VectorBrush type, int sizeX, int sizeY, engine::Color brushColor,
                                 const std::shared_ptr<Texture2D>& pattern, bool isAditiveBrush,
                                 bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha) {
    vectorBrushType = type;
    // drawMode and brushMode are switched together, because the stamping code looks at both. With
    // a pattern, paintColor keeps its earlier value.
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
    // Sets only the mode, colour and lock flag; whether a fill uses the threshold, the mask layer
    // or the smart variant depends on settings made elsewhere, which DrawFill reads.
    drawMode = DrawMode::FloodFill;
    paintColor = ToColor32Nearest(floodColor);
    useLockArea = usesLockMasks;
    return true;
}

void PaintEngine::SetLineBrush(int sizeOfBrush, int edgeSize, engine::Color color,
                               const std::shared_ptr<Texture2D>& lineCorePattern,
                               const std::shared_ptr<Texture2D>& lineEdgePattern) {
    // Sends Update to the line path, where drawMode is not consulted. The other brush setters
    // switch this off again.
    isLinePaint = true;
    brushSize = sizeOfBrush;
    paintColor = ToColor32Nearest(color);
    lineEdgeSize = edgeSize;
    useAdditiveColors = false;
    useLockArea = false;
    useMaskImage = false;
    // Decides for the whole line whether the core and edge are drawn from images or in plain
    // colour.
    isPatternLine = lineCorePattern != nullptr;
    if (lineCorePattern) ReadCurrentCustomPattern(lineCorePattern);
    if (lineEdgeSize > 0 && !lineEdgePattern) {
        engine::Log::Error("Line edge set, but no pattern for line edge assigned!");
    } else if (lineEdgePattern) {
        customBrush = lineEdgePattern;
        ReadCurrentCustomBrush();
    }
    // Must follow ReadCurrentCustomBrush, which sets these two to the size of the edge image.
    customBrushWidth = sizeOfBrush;
    customBrushHeight = sizeOfBrush;
}

// Makes the texture's picture the new canvas, at the texture's own size. The pixels are copied
// into a new texture, so painting does not alter the one passed in. clearPixels is left alone, so
// a later clear still returns to the clearing picture and its size.
bool PaintEngine::SetDrawingTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        engine::Log::Error("PAINT: SetDrawingTexture needs a texture; the canvas is left as it was");
        return true;
    }
    texWidth = texture->width();
    texHeight = texture->height();
    ReadTextureBytes(*texture, pixels);  // into the buffer already there when the size is the same
    tex = std::make_shared<Texture2D>(texWidth, texHeight, pixels);
    tex->Apply();
    // The old texture object is still on display until this call.
    ShowCanvasTexture();
    // Undo rebuilds from this picture; keeping the former one would bring back a drawing of
    // another canvas.
    if (undoEnabled) undoPixels = pixels;
    return true;
}

// The smart fill takes precedence over the threshold and mask settings, but only if both the
// caller and useSmartFloodFill ask for it. Otherwise the two flags select one of four fills.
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
    // Coordinates are cut to whole pixels, so (12.9, 7.2) is drawn at (12, 7).
    if (isPatternLine)
        Tools::VectorBrushesTools::DrawPatternCircle(int(at.x), int(at.y), *this);
    else
        Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), *this);
}

void PaintEngine::DrawEdgeDot(engine::Vec2 at) {
    if (isPatternLine)
        Tools::BitmapBrushesTools::DrawPatternCircle(int(at.x), int(at.y), customBrushBytes, brushSize + lineEdgeSize,
                                                     *this);
    else
        Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), *this);
}

void PaintEngine::DrawLineDot(engine::Vec2 at) {
    // The edge goes down first because the core dot is drawn over its middle.
    if (lineEdgeSize > 0) DrawEdgeDot(at);
    DrawCoreDot(at);
    MarkAllChanged();
}

// The edge dot at the end of the line overlaps the stretch just before it, so the core is redrawn
// at the older point as well as at the end.
void PaintEngine::DrawLineEndDot(engine::Vec2 at, engine::Vec2 older) {
    if (lineEdgeSize > 0) {
        DrawEdgeDot(at);
        DrawCoreDot(older);
    }
    DrawCoreDot(at);
    MarkAllChanged();
}

// Draws from one sampled point to the next; before is the point ahead of from, needed to repair
// the joint. On the first segment after a press, before equals from.
void PaintEngine::DrawLineSegment(engine::Vec2 to, engine::Vec2 from, engine::Vec2 before) {
    using Tools::BitmapBrushesTools;
    int r = brushSize, e = lineEdgeSize;
    if (e > 0) {
        // The edge: a wider line from the edge image (or the colour), the core redrawn over the
        // joint before it.
        DrawEdgeDot(to);
        BitmapBrushesTools::DrawLineBrush(from, to, 2 * (r + e), isPatternLine, customBrushBytes, *this);
        BitmapBrushesTools::DrawLineBrush(before, from, 2 * (r + e), isPatternLine, customBrushBytes, *this);
        BitmapBrushesTools::DrawLineBrush(before, from, 2 * r, isPatternLine, patternBrushBytes, *this);
        DrawCoreDot(before);
    }
    // Drawn last, so the core lies on top of the edge painted above. Without an edge, this line
    // and its end dot are the whole segment.
    BitmapBrushesTools::DrawLineBrush(from, to, 2 * r, isPatternLine, patternBrushBytes, *this);
    DrawCoreDot(to);
    MarkAllChanged();
}

// Builds a four-corner mesh from the UI rectangle and gives the same mesh to the collider, so that
// pointer rays can hit the canvas and return texture coordinates. Components that are absent are
// added, except the rectangle, without which nothing is built.
void PaintEngine::CreateCanvasQuad() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("PAINT: the canvas object has no UI rectangle to build its quad from");
        return;
    }
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    if (!filter->sharedMesh) filter->sharedMesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *filter->sharedMesh;
    mesh.Clear();
    // Multiplies the local scales up to the root, because the corners come back in world units
    // while mesh vertices are in local ones.
    engine::Vec3 scale = transform().localScale();
    for (engine::GameObject* o = gameObject().parent(); o; o = o->parent())
        scale = engine::Vec3::Scale(scale, o->transform().localScale());
    engine::Vec3 saved = transform().position();
    // Moved to the origin for the measurement so that the corners do not contain the object's
    // position, and put back right after.
    transform().SetPosition({0, 0, 0});
    std::array<engine::Vec3, 4> corners = rect->GetWorldCorners();
    transform().SetPosition(saved);
    // Undoes the scale: a corner at 100 under a total scale of 0.5 becomes 200. A scale of 0
    // leaves the value as it is instead of dividing by zero.
    auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
    for (engine::Vec3 corner : corners)
        mesh.vertices.push_back({divide(corner.x, scale.x), divide(corner.y, scale.y), divide(corner.z, scale.z)});
    // Paired with the corners by index, so this relies on GetWorldCorners starting at the bottom
    // left and going up and round. Another order would turn or mirror the picture and the paint
    // positions alike.
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.tangents.assign(4, engine::Mesh::Tangent{1, 0, 0, -1});
    auto* collider = GetComponent<engine::MeshCollider>();
    if (!collider) collider = &gameObject().AddComponent<engine::MeshCollider>();
    // Assigned after the mesh is complete, so the collider gets the finished geometry.
    collider->sharedMesh = filter->sharedMesh;
}

// The mesh renderer is turned off so that the canvas is not drawn twice; the collider is untouched
// and still receives the rays.
void PaintEngine::ShowThroughRawImage() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* image = GetComponent<engine::RawImage>()) {
        image->texture = tex;
        image->SetEnabled(true);
    }
}

// Compares object identity, so another object lying in front of the canvas on a painted layer
// blocks painting.
bool PaintEngine::HitsOwnCollider() const { return hit.collider && &hit.collider->gameObject() == &gameObject(); }

// Turns a screen point into canvas pixels and stores the ray's result in hit, which
// HitsOwnCollider reads. The position is written on success alone; on a miss the caller's value
// must not be used. A texture coordinate of 0.5 on a canvas 1024 wide gives x = 512.
bool PaintEngine::AimAt(engine::Vec3 screenPoint, engine::Vec2& position) {
    engine::Camera* camera = engine::Camera::main();
    // Cleared first, so that a missing camera or a miss does not leave the previous collider
    // behind.
    hit = {};
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kUnlimited, paintLayerMask))
        return false;
    if (!HitsOwnCollider()) return false;
    position = {hit.textureCoord.x * static_cast<float>(texWidth), hit.textureCoord.y * static_cast<float>(texHeight)};
    return true;
}

engine::Vec3 PaintEngine::PointerScreenPoint() const {
    engine::Camera* camera = engine::Camera::main();
    // The source object's place is projected to the screen so that the same AimAt works for it and
    // for the mouse. If the source or the camera is missing, the mouse is used.
    if (useAlternativeRay && raySource && camera) return camera->WorldToScreenPoint(raySource->transform().position());
    return engine::Input::mousePosition();
}

bool PaintEngine::IsRaycastInsideMask(engine::Vec3 screenPosition) {
    engine::Vec2 at;
    if (!AimAt(screenPosition, at)) return false;
    // Computed in 64 bits, four bytes per pixel: on a canvas 100 wide, point (3, 2) gives (3 +
    // 200) * 4 = 812. The first byte of the pixel is the one tested.
    int64_t index = (int64_t{static_cast<int>(at.x)} + int64_t{static_cast<int>(at.y)} * texWidth) * 4;
    if (index < 0 || static_cast<size_t>(index) >= pixels.size()) return false;
    // Without a lock mask nothing is inside it.
    return Tools::CanvasPixels::ByteOr0(lockMaskPixels, static_cast<size_t>(index)) == 1;
}

// Takes its properties from the engine as it is now, so brush changes for the stroke have to be
// made before the step is created. The touch list exists only for multitouch lines, which is also
// when TouchPaint writes to it.
std::shared_ptr<UStep> PaintEngine::NewUndoStep() const {
    auto step = std::make_shared<UStep>();
    step->type = isLinePaint ? 4 : StepType(drawMode);
    step->SetStepPropertiesFromEngine(*this);
    if (isLinePaint && multitouchEnabled) step->touchCoordinates.emplace();
    return step;
}

void PaintEngine::AddUndoCoordinate(engine::Vec2 at) {
    if (!undoEnabled) return;
    // Opens a step if none is open, so a coordinate is not lost when a stroke goes on after its
    // step was closed.
    if (!drawUndoStep) drawUndoStep = NewUndoStep();
    drawUndoStep->drawCoordinates.push_back(at);
}

// Hands over the open step and forgets it. Calling it again does nothing, which lets TouchPaint
// call it in each frame without touches.
void PaintEngine::FinishUndoStep() {
    if (!undoEnabled || !drawUndoStep) return;
    if (undoController) undoController->AddStep(drawUndoStep);
    drawUndoStep = nullptr;
}

void PaintEngine::StartUndoStep() {
    if (!undoEnabled) return;
    // A step still open from an earlier stroke (drawing was switched off before its release) is
    // handed over first: replacing it would lose that stroke, and the next undo would erase it.
    FinishUndoStep();
    drawUndoStep = NewUndoStep();
}

void PaintEngine::Update() {
    if (!drawEnabled) return;
    // Multitouch comes before the line check because TouchPaint handles lines itself.
    if (multitouchEnabled)
        TouchPaint();
    else if (isLinePaint)
        MousePaint2();
    else
        MousePaint();
    // One upload per frame, however many stamps were made; it returns at once if nothing was
    // marked.
    UpdateTexture();
}

// Handles press, hold and release in one pass, and a press frame normally runs both the press and
// hold parts. Two or more touches suspend it.
void PaintEngine::MousePaint() {
    using engine::Input;
    bool single = Input::touchCount() <= 1;
    bool down = Input::GetMouseButtonDown(0) && single;
    engine::Vec2 at;
    if (down && useLockArea) {
        if (!AimAt(PointerScreenPoint(), at)) return;
        Input::SetMultiTouchEnabled(false);
        // Must precede the stamp below: the mask has to describe the area under the press before
        // the brush changes any pixel there.
        CreateAreaLockMask(static_cast<int>(at.x), static_cast<int>(at.y));
        StartUndoStep();
    }
    if (Input::GetMouseButton(0) && single) {
        if (!AimAt(PointerScreenPoint(), at)) {
            // Remembered so that the stroke does not join its exit and entry points with a line
            // across the canvas.
            wentOutside = true;
            return;
        }
        pixelUVOld = pixelUV;
        pixelUV = at;
        if (wentOutside) {
            wentOutside = false;
            pixelUVOld = pixelUV;
        }
        StampAtPointer();
        // Covers strokes without a lock area, whose press did not open a step. Stamp mode adds its
        // coordinates in StampAtPointer, only where a stamp is really placed.
        if (!drawUndoStep && undoEnabled) drawUndoStep = NewUndoStep();
        if (drawMode != DrawMode::Stamp) AddUndoCoordinate(pixelUV);
    }
    if (down) {
        if (!AimAt(PointerScreenPoint(), at)) return;
        // Cuts the link to the end of the previous stroke; otherwise the join below would connect
        // the two.
        pixelUVOld = pixelUV;
    }
    // A fast pointer skips pixels between frames. With brushSize 10, a move of 30 pixels leaves a
    // gap to join, while one of 8 does not count.
    if (connectBrushStokes && single && engine::Vec2::Distance(pixelUV, pixelUVOld) > static_cast<float>(brushSize)) {
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase != engine::TouchPhase::Stationary) JoinToPointer();
        MarkStrokeChanged(pixelUVOld, pixelUV);
        pixelUVOld = pixelUV;
    }
    // Not dependent on a hit, so letting go off the canvas closes the step too.
    if (Input::GetMouseButtonUp(0) && single && drawEnabled) FinishUndoStep();
}

void PaintEngine::StampAtPointer() {
    using Tools::BitmapBrushesTools;
    using Tools::VectorBrushesTools;
    int x = static_cast<int>(pixelUV.x), y = static_cast<int>(pixelUV.y);
    // The limit is squared, so it stands for a distance of 0.00001 pixel. Holding still does not
    // repaint the same spot, except with additive colours, where each further stamp changes the
    // result.
    bool unmoved = !useAdditiveColors && SquaredDistance(pixelUV, pixelUVOld) < 1e-10f;
    bool rectangle = vectorBrushType == VectorBrush::Rectangular;
    switch (drawMode) {
        case DrawMode::Default:
            if (unmoved) return;
            if (brushMode == BrushProperties::Pattern)
                VectorBrushesTools::DrawPatternCircle(x, y, *this);
            else if (brushMode == BrushProperties::Default)
                rectangle ? VectorBrushesTools::DrawRectangle(x, y, *this) : VectorBrushesTools::DrawCircle(x, y, *this);
            MarkStrokeChanged(pixelUV, pixelUV);
            return;
        case DrawMode::CustomBrush:
            if (unmoved) return;
            BitmapBrushesTools::DrawCustomBrush2(x, y, *this);
            MarkAllChanged();
            return;
        case DrawMode::FloodFill:
            DrawFill(x, y, true);
            MarkAllChanged();
            return;
        case DrawMode::Pattern:
            if (unmoved) return;
            rectangle ? VectorBrushesTools::DrawPatternRectangle(x, y, *this)
                      : VectorBrushesTools::DrawPatternCircle(x, y, *this);
            MarkStrokeChanged(pixelUV, pixelUV);
            return;
        case DrawMode::Stamp:
            // Spaces the stamps out: with a brush 32 wide, the next one needs a distance of more
            // than 32 from the last. Movement is measured from the last stamp placed, not from the
            // last frame.
            if (engine::Vec2::Distance(pixelUVStamp, pixelUV) <= static_cast<float>(customBrushWidth)) return;
            BitmapBrushesTools::DrawCustomBrush2(x, y, *this);
            pixelUVStamp = pixelUV;
            AddUndoCoordinate(pixelUV);
            MarkAllChanged();
            return;
    }
    // Every listed mode returns, so this is reached only with a value outside them.
    engine::Log::Warning(std::string("PAINT: Unknown drawing mode:") + DrawModeName(drawMode));
}

// Fills the gap between the last two pointer positions with the line routine that suits the mode.
// A flood fill has no path to join.
void PaintEngine::JoinToPointer() {
    using Tools::BitmapBrushesTools;
    using Tools::VectorBrushesTools;
    switch (drawMode) {
        case DrawMode::Default:
            if (vectorBrushType == VectorBrush::Rectangular)
                VectorBrushesTools::DrawLineWithVectorBrush(pixelUVOld, pixelUV, *this);
            else
                VectorBrushesTools::DrawLine(pixelUVOld, pixelUV, *this);
            return;
        case DrawMode::CustomBrush: BitmapBrushesTools::DrawLineWithBrush(pixelUVOld, pixelUV, *this); return;
        case DrawMode::Pattern: VectorBrushesTools::DrawLineWithPattern(pixelUVOld, pixelUV, *this); return;
        case DrawMode::Stamp: BitmapBrushesTools::DrawStampLineWithBrush(pixelUVOld, pixelUV, *this); return;
        case DrawMode::FloodFill: return;
    }
}

// Paints at the point reached by a ray from the source along +z, without the pointer. It records
// no undo step and uploads at once, so the result does not wait for Update.
void PaintEngine::ImmediateDraw(const engine::Transform& source) {
    using Tools::BitmapBrushesTools;
    using Tools::VectorBrushesTools;
    hit = {};
    if (!engine::Physics::Raycast({source.position(), {0, 0, 1}}, hit, kUnlimited, paintLayerMask)) {
        engine::Log::Info("WENT OUTSIDE COLLIDER");
        return;
    }
    if (!HitsOwnCollider()) {
        engine::Log::Info("HIT SOME OTHER COLLIDER");
        return;
    }
    int x = static_cast<int>(hit.textureCoord.x * static_cast<float>(texWidth));
    int y = static_cast<int>(hit.textureCoord.y * static_cast<float>(texHeight));
    switch (drawMode) {
        case DrawMode::Default:
            if (brushMode == BrushProperties::Pattern) VectorBrushesTools::DrawPatternCircle(x, y, *this);
            if (brushMode == BrushProperties::Default) VectorBrushesTools::DrawCircle(x, y, *this);
            break;
        case DrawMode::CustomBrush: BitmapBrushesTools::DrawCustomBrush2(x, y, *this); break;
        case DrawMode::FloodFill: DrawFill(x, y, true); break;
        case DrawMode::Pattern: VectorBrushesTools::DrawPatternCircle(x, y, *this); break;
        default: engine::Log::Warning(std::string("PAINT: Unknown drawing mode:") + DrawModeName(drawMode));
    }
    MarkStrokeChanged(engine::Vec2(float(x), float(y)), engine::Vec2(float(x), float(y)));
    UpdateTexture();
}

// Line painting widens the brush by the edge for the length of a stroke; a stroke that ends
// off the canvas narrows it too, so the size never creeps up.
void PaintEngine::WidenLine() {
    // The flag makes a second call harmless: when another finger lands, a brush of 10 with an edge
    // of 3 stays at 13 and does not become 16, and brushSizeTmp keeps the true 10.
    if (lineWidened_) return;
    brushSizeTmp = brushSize;
    brushSize += lineEdgeSize;
    lineWidened_ = true;
}

void PaintEngine::NarrowLine() {
    // Without this check, a call outside a stroke would restore an outdated brushSizeTmp over a
    // size set since.
    if (!lineWidened_) return;
    brushSize = brushSizeTmp;
    lineWidened_ = false;
}

void PaintEngine::MousePaint2() {
    using engine::Input;
    if (Input::touchCount() > 1) return;
    // Press is tested before hold, so a press frame draws the starting dot and leaves segments to
    // later frames.
    if (Input::GetMouseButtonDown(0))
        PressLine();
    else if (Input::GetMouseButton(0))
        HoldLine();
    else if (Input::GetMouseButtonUp(0) && drawEnabled)
        ReleaseLine();
}

void PaintEngine::PressLine() {
    engine::Vec2 at;
    if (!AimAt(PointerScreenPoint(), at)) return;
    pixelUV_older = pixelUVOld = pixelUV;
    pixelUV = at;
    if (wentOutside) {
        wentOutside = false;
        pixelUV_older = pixelUVOld = pixelUV;
    }
    // Before StartUndoStep, so the step takes its properties while the brush has the width the
    // stroke is drawn with.
    WidenLine();
    StartUndoStep();
    // The press is where the line starts: undo and redo draw its first dot from here.
    AddUndoCoordinate(pixelUV);
    engine::Log::Info("LINE ON MOUSE DOWN");
    DrawLineDot(pixelUV);
    // All three points meet at the press, so the first segment starts here and not at the end of
    // the last line.
    pixelUV_older = pixelUVOld = pixelUV;
}

void PaintEngine::HoldLine() {
    engine::Vec2 at;
    if (!AimAt(PointerScreenPoint(), at)) {
        wentOutside = true;
        return;
    }
    pixelUV = at;
    if (wentOutside) {
        wentOutside = false;
        // Restarts the line where the pointer comes back in, so nothing is drawn across the
        // stretch outside.
        pixelUV_older = pixelUVOld = pixelUV;
    }
    // Short moves add up, because pixelUVOld stays put until a segment is drawn. At a size of 13,
    // three moves of 5 in one direction give 5, 10 and then 15, and the third draws.
    if (engine::Vec2::Distance(pixelUVOld, pixelUV) < static_cast<float>(brushSize)) return;
    engine::Log::Info("LINE ON MOUSE HOLD");
    DrawLineSegment(pixelUV, pixelUVOld, pixelUV_older);
    // Shifted after drawing and in this order; the other way round, both older points would become
    // the newest one and the joint would be lost.
    pixelUV_older = pixelUVOld;
    pixelUVOld = pixelUV;
    AddUndoCoordinate(pixelUV);
}

void PaintEngine::ReleaseLine() {
    engine::Vec2 at;
    if (!AimAt(PointerScreenPoint(), at)) {
        wentOutside = true;
    } else {
        // Runs before pixelUV is replaced, so the older point passed on below is the last position
        // seen on the canvas.
        pixelUV_older = pixelUVOld = pixelUV;
        pixelUV = at;
        if (wentOutside) {
            wentOutside = false;
            pixelUV_older = pixelUVOld = pixelUV;
        } else {
            engine::Log::Info("LINE ON MOUSE UP");
            DrawLineEndDot(pixelUV, pixelUV_older);
            AddUndoCoordinate(pixelUV);
        }
    }
    // The line goes to the undo manager wherever the release lands: a line released off the
    // canvas would otherwise be dropped by the next press and erased by the next undo.
    FinishUndoStep();
    // Runs on both paths, hit or miss, to balance the WidenLine of the press.
    NarrowLine();
}

// Touch version of StampAtPointer for one finger's point. It does not check whether the finger
// moved, as TouchPaint decides when to call it, and it marks the whole canvas as changed.
void PaintEngine::TouchStamp(engine::Vec2 at, bool smartFill) {
    using Tools::BitmapBrushesTools;
    using Tools::VectorBrushesTools;
    int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    switch (drawMode) {
        case DrawMode::Default:
            if (brushMode == BrushProperties::Pattern)
                VectorBrushesTools::DrawPatternCircle(x, y, *this);
            else if (brushMode == BrushProperties::Default)
                vectorBrushType == VectorBrush::Rectangular ? VectorBrushesTools::DrawRectangle(x, y, *this)
                                                            : VectorBrushesTools::DrawCircle(x, y, *this);
            break;
        case DrawMode::CustomBrush: BitmapBrushesTools::DrawCustomBrush2(x, y, *this); break;
        case DrawMode::FloodFill: DrawFill(x, y, smartFill); break;
        case DrawMode::Pattern: VectorBrushesTools::DrawPatternCircle(x, y, *this); break;
        case DrawMode::Stamp: return;
        default:
            engine::Log::Warning(std::string("PAINT: Unknown drawing mode:") + DrawModeName(drawMode));
            return;
    }
    MarkAllChanged();
}

void PaintEngine::TouchPaint() {
    using engine::TouchPhase;
    int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        touch = engine::Input::GetTouch(i);
        int f = touch.fingerId;
        // The per-finger positions hold fingers 0 to 19; further fingers do not paint.
        if (f < 0 || f >= kFingerCount) continue;
        engine::Vec3 screen{touch.position.x, touch.position.y, 0};
        bool began = touch.phase == TouchPhase::Began;
        engine::Vec2 at;
        if (began) {
            if (!AimAt(screen, at)) {
                wentOutside = true;
                return;
            }
            // All three positions start at the touch, so a finger id that is used again does not
            // continue from where its last stroke ended.
            pixelUVs[f] = pixelUVOlds[f] = pixelUV_olders[f] = at;
            wentOutside = false;
            if (useLockArea) CreateAreaLockMask(static_cast<int>(at.x), static_cast<int>(at.y));
            if (isLinePaint) WidenLine();
            // Fingers share one step: a second finger landing during a stroke adds to the step
            // already open.
            if (undoEnabled && !drawUndoStep) drawUndoStep = NewUndoStep();
        }
        if ((began || touch.phase == TouchPhase::Moved) && AimAt(screen, at)) {
            // Old takes the last position before the new one is stored; the segment below needs
            // both.
            pixelUVOlds[f] = pixelUVs[f];
            pixelUVs[f] = at;
            if (isLinePaint)
                DrawLineSegment(pixelUVs[f], pixelUVOlds[f], pixelUV_olders[f]);
            else
                TouchStamp(pixelUVs[f], true);
            AddUndoCoordinate(pixelUVs[f]);
            // AddUndoCoordinate has just made sure that a step is open, so the pointer is valid
            // here. The finger id is stored alongside each coordinate, so that points of different
            // fingers can be told apart.
            if (undoEnabled && isLinePaint) drawUndoStep->AddTouchCoordinate(f);
            pixelUV_olders[f] = pixelUVOlds[f];
        }
        if (began) pixelUV_olders[f] = pixelUVOlds[f] = pixelUVs[f];
        if (engine::Vec2::Distance(pixelUVOlds[f], pixelUVs[f]) > static_cast<float>(brushSize)) {
            if (isLinePaint) {
                DrawLineSegment(pixelUVs[f], pixelUVOlds[f], pixelUV_olders[f]);
                pixelUV_olders[f] = pixelUVOlds[f];
            } else {
                TouchStamp(pixelUVs[f], false);
            }
            pixelUVOlds[f] = pixelUVs[f];
        }
        if (touch.phase == TouchPhase::Ended) FinishUndoStep();
    }
    // Reached without touches in every idle frame. It closes a step whose Ended phase was not seen
    // and narrows the brush only after the last finger has gone, as the others still draw at the
    // widened size.
    if (count > 0) return;
    FinishUndoStep();
    if (isLinePaint) NarrowLine();
}

}  // namespace Painting
