#include "game/paint/BitmapBrushesTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/paint/CanvasPixels.h"
#include "game/paint/CircleStamp.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/PixelLine.h"

namespace Painting::Tools {
namespace {

// x - floor(x / m) * m clamped to 0..m, in single precision.
float FlooredMod(float x, float m) { return std::clamp(x - std::floor(x / m) * m, 0.0f, m); }

// Byte index in a tile of `length` bytes for an offset that may fall past its end.
size_t WrapOffset(float offset, size_t length) {
    float len = static_cast<float>(length);
    float wrapped = std::clamp(offset - std::floor(offset / len) * len, 0.0f, len);
    // Keep all four bytes inside the tile.
    return std::min(static_cast<size_t>(wrapped), length - 4);
}

// Tile colour of the bitmap brush's pattern mode for brush pixel (k, j) of a stamp at (px, py).
// Brushes of odd sizes put the point half a pixel off the canvas pixel; it is taken to the tile
// pixel it lies in, since a fraction would make the byte index fall between two tile pixels and
// mix their channels (red from one, green from the next).
const uint8_t* BrushPatternColor(const PaintEngine& engine, int px, int py, int k, int j, size_t length) {
    float w = static_cast<float>(engine.customPatternWidth), h = static_cast<float>(engine.customPatternHeight);
    float x = std::floor(static_cast<float>(px) - static_cast<float>(engine.customBrushWidth) * 0.5f +
                         static_cast<float>(k));
    float y = std::floor(static_cast<float>(py) - static_cast<float>(engine.customBrushHeight) * 0.5f +
                         static_cast<float>(j));
    float offset = (FlooredMod(x, w) * w + FlooredMod(y, h)) * 4.0f;
    return engine.patternBrushBytes.data() + WrapOffset(offset, length);
}

// The colour a bitmap brush pixel paints, or nullptr to leave the canvas pixel as it is.
const uint8_t* TargetColor(const PaintEngine& engine, const uint8_t* brushPixel, const uint8_t* paint,
                           const uint8_t* clear, int px, int py, int k, int j) {
    switch (engine.brushMode) {
        case BrushProperties::Clear: return clear;
        case BrushProperties::Default: return paint;
        case BrushProperties::Simple: return brushPixel;
        case BrushProperties::Pattern: {
            size_t length = CanvasPixels::TileLength(engine.patternBrushBytes);
            if (length == 0 || engine.customPatternWidth <= 0 || engine.customPatternHeight <= 0) return nullptr;
            return BrushPatternColor(engine, px, py, k, j, length);
        }
    }
    return nullptr;
}

void WriteLinePixel(PaintEngine& engine, int64_t x, int64_t y, const uint8_t* color) {
    if (x < 0 || y < 0 || x >= engine.texWidth || y >= engine.texHeight) return;
    std::memcpy(engine.pixels.data() + (static_cast<size_t>(y) * engine.texWidth + static_cast<size_t>(x)) * 4, color,
                4);
}

// Where the centre of a bitmap brush stamp may lie for the stamp to reach the canvas.
PixelLine::Box BrushReach(const PaintEngine& engine) {
    return PixelLine::Box::AroundCanvas(engine.texWidth, engine.texHeight, engine.customBrushWidth,
                                        engine.customBrushHeight);
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(int px, int py, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    int w = e.customBrushWidth, h = e.customBrushHeight;
    if (w < 1 || h < 1) return;
    if (e.pixels.size() < static_cast<size_t>(e.texWidth) * e.texHeight * 4) return;
    const int64_t left = int64_t{px} - w / 2, bottom = int64_t{py} - h / 2;
    float g = CanvasPixels::BlendFactor(e.brushAlphaStrength, e.paintColor.a);
    const uint8_t paint[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    const uint8_t clear[4] = {e.clearColor.r, e.clearColor.g, e.clearColor.b, e.clearColor.a};
    // Only the brush rows and columns over the canvas.
    const auto firstRow = static_cast<int>(std::clamp<int64_t>(-bottom, 0, h));
    const auto lastRow = static_cast<int>(std::clamp<int64_t>(int64_t{e.texHeight} - 1 - bottom, -1, h - 1));
    const auto firstColumn = static_cast<int>(std::clamp<int64_t>(-left, 0, w));
    const auto lastColumn = static_cast<int>(std::clamp<int64_t>(int64_t{e.texWidth} - 1 - left, -1, w - 1));
    for (int j = firstRow; j <= lastRow; ++j) {
        int64_t y = bottom + j;
        for (int k = firstColumn; k <= lastColumn; ++k) {
            int64_t x = left + k;
            size_t brushOffset = (static_cast<size_t>(j) * w + k) * 4;
            if (brushOffset + 4 > e.customBrushBytes.size()) continue;
            size_t index = (static_cast<size_t>(y) * e.texWidth + static_cast<size_t>(x)) * 4;
            uint8_t* pixel = e.pixels.data() + index;
            const uint8_t* brushPixel = e.customBrushBytes.data() + brushOffset;
            if (!e.canDrawOnBlack && CanvasPixels::IsBlack(pixel)) continue;
            if (brushPixel[3] == 0) continue;
            if (e.useLockArea && CanvasPixels::ByteOr0(e.lockMaskPixels, index) != 1) continue;
            const uint8_t* target = TargetColor(e, brushPixel, paint, clear, px, py, k, j);
            if (!target) continue;
            if (e.useAdditiveColors) {
                float a = e.useCustomBrushAlpha ? static_cast<float>(brushPixel[3]) / 255.0f : g;
                CanvasPixels::Blend(pixel, target, a);
            } else {
                std::memcpy(pixel, target, 4);
            }
        }
    }
}

void BitmapBrushesTools::DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    PixelLine::SpacedStamps(start, end, paintEngine.brushSize >> 1, BrushReach(paintEngine),
                            [&](int x, int y) { DrawCustomBrush2(x, y, paintEngine); });
}

void BitmapBrushesTools::DrawStampLineWithBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    // Without a brush image there is nothing to stamp.
    if (!paintEngine.customBrush) return;
    auto line = PixelLine::Between(start, end, PixelLine::Halves::TowardStart);
    if (!line) return;
    int a = paintEngine.customBrush->width();
    float stopDistance = 0.9f * static_cast<float>(a);
    // The walk ends before the first point closer to the end than `stopDistance`. A point k steps
    // from the start is at least length - k - 1 pixels from the end, so only the last steps can be.
    int64_t last = line->length();
    for (int64_t k = std::max<int64_t>(0, last - 2 - static_cast<int64_t>(stopDistance)); k <= line->length(); ++k) {
        PixelLine::Point p = line->At(k);
        if (engine::Vec2::Distance({float(p.x), float(p.y)}, end) < stopDistance) {
            last = k - 1;
            break;
        }
    }
    line->SpacedStamps(a, last, BrushReach(paintEngine),
                       [&](int x, int y) { DrawCustomBrush2(x, y, paintEngine); });
}

void BitmapBrushesTools::DrawLineBrush(engine::Vec2 start, engine::Vec2 end, int size, bool isPattern,
                                       const std::vector<uint8_t>& patternSource, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    if (e.pixels.size() < static_cast<size_t>(e.texWidth) * e.texHeight * 4) return;
    const uint8_t paint[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    size_t length = CanvasPixels::TileLength(patternSource);
    bool tileUsable = length > 0 && e.customPatternWidth > 0 && e.customPatternHeight > 0;
    if (isPattern && !tileUsable) return;
    auto write = [&](int64_t x, int64_t y) {
        if (!isPattern) return WriteLinePixel(e, x, y, paint);
        float w = static_cast<float>(e.customPatternWidth), h = static_cast<float>(e.customPatternHeight);
        float offset = (FlooredMod(float(y), h) + FlooredMod(float(x), w) * w) * 4.0f;
        WriteLinePixel(e, x, y, patternSource.data() + WrapOffset(offset, length));
    };
    auto line = PixelLine::Between(start, end, PixelLine::Halves::TowardEnd);
    if (!line) return;
    // Mostly horizontal lines carry a vertical span of `size` pixels, the others a horizontal one:
    // `half` of them below (left of) the line's pixel and the rest above (right of) it.
    const PixelLine::Point from = line->At(0), to = line->At(line->length());
    const bool horizontal = std::abs(to.y - from.y) < std::abs(to.x - from.x);
    const int64_t half = size / 2;
    const int64_t below = size > 0 ? half : 0, above = size > 0 ? int64_t{size} - 1 - half : 0;
    const int64_t w = e.texWidth, h = e.texHeight;
    const PixelLine::Box reach = horizontal ? PixelLine::Box{0, -above, w - 1, h - 1 + below}
                                            : PixelLine::Box{-above, 0, w - 1 + below, h - 1};
    // The walk starts one step after the start and stops one pixel short of the end; the callers
    // cover the ends with circles.
    PixelLine::Steps steps = line->StepsIn(reach, {1, line->length() - 1});
    for (int64_t k = steps.first; k <= steps.last; ++k) {
        PixelLine::Point p = line->At(k);
        write(p.x, p.y);
        const int64_t across = horizontal ? p.y : p.x, extent = horizontal ? h : w;
        const int64_t first = std::max<int64_t>(across - half, 0);
        const int64_t last = std::min<int64_t>(across - half + size - 1, extent - 1);
        for (int64_t i = first; i <= last; ++i) horizontal ? write(p.x, i) : write(i, p.y);
    }
}

void BitmapBrushesTools::DrawPatternCircle(int x, int y, const std::vector<uint8_t>& patternSource, int size,
                                           PaintEngine& paintEngine) {
    // The offset is taken within the current pattern, and within the source when that is smaller.
    size_t length = std::min(CanvasPixels::TileLength(paintEngine.patternBrushBytes),
                             CanvasPixels::TileLength(patternSource));
    int n = paintEngine.customPatternWidth;
    if (length == 0 || n <= 0) return;
    float strength = paintEngine.brushAlphaStrength;
    bool additive = paintEngine.useAdditiveColors;
    CircleStamp::Stamp(x, y, size, paintEngine, false, [&](uint8_t* pixel, int px, int py) {
        const uint8_t* t = patternSource.data() + CanvasPixels::TileIndex(px, py, n, length);
        if (additive)
            CanvasPixels::Blend(pixel, t, CanvasPixels::BlendFactor(strength, t[3]));
        else
            std::memcpy(pixel, t, 4);
    });
}

}  // namespace Painting::Tools
