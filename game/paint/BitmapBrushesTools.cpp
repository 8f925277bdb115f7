#include "game/paint/BitmapBrushesTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/paint/BresenhamWalk.h"
#include "game/paint/CanvasPixels.h"
#include "game/paint/CircleStamp.h"
#include "game/paint/PaintEngine.h"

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
const uint8_t* BrushPatternColor(const PaintEngine& engine, int px, int py, int k, int j, size_t length) {
    float w = static_cast<float>(engine.customPatternWidth), h = static_cast<float>(engine.customPatternHeight);
    float x = static_cast<float>(px) - static_cast<float>(engine.customBrushWidth) * 0.5f + static_cast<float>(k);
    float y = static_cast<float>(py) - static_cast<float>(engine.customBrushHeight) * 0.5f + static_cast<float>(j);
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

void WriteLinePixel(PaintEngine& engine, int x, int y, const uint8_t* color) {
    if (x < 0 || y < 0 || x >= engine.texWidth || y >= engine.texHeight) return;
    std::memcpy(engine.pixels.data() + (static_cast<size_t>(y) * engine.texWidth + x) * 4, color, 4);
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(int px, int py, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    int w = e.customBrushWidth, h = e.customBrushHeight;
    if (w < 1 || h < 1) return;
    if (e.pixels.size() < static_cast<size_t>(e.texWidth) * e.texHeight * 4) return;
    int left = px - w / 2, bottom = py - h / 2;
    float g = CanvasPixels::BlendFactor(e.brushAlphaStrength, e.paintColor.a);
    const uint8_t paint[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    const uint8_t clear[4] = {e.clearColor.r, e.clearColor.g, e.clearColor.b, e.clearColor.a};
    for (int j = 0; j < h; ++j) {
        int64_t y = int64_t{bottom} + j;
        if (y < 0 || y >= e.texHeight) continue;
        for (int k = 0; k < w; ++k) {
            int64_t x = int64_t{left} + k;
            size_t brushOffset = (static_cast<size_t>(j) * w + k) * 4;
            if (x < 0 || x >= e.texWidth || brushOffset + 4 > e.customBrushBytes.size()) continue;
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
    SpacedStamps(int(start.x), int(start.y), int(end.x), int(end.y), paintEngine.brushSize >> 1,
                 [&](int x, int y) { DrawCustomBrush2(x, y, paintEngine); });
}

void BitmapBrushesTools::DrawStampLineWithBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    // Without a brush image there is nothing to stamp.
    if (!paintEngine.customBrush) return;
    int a = paintEngine.customBrush->width();
    float stopDistance = 0.9f * static_cast<float>(a);
    int counter = 0;
    BresenhamWalk(int(start.x), int(start.y), int(end.x), int(end.y), [&](int x, int y) {
        if (engine::Vec2::Distance({float(x), float(y)}, end) < stopDistance) return false;
        if (++counter > a) {
            DrawCustomBrush2(x, y, paintEngine);
            counter = 0;
        }
        return true;
    });
}

void BitmapBrushesTools::DrawLineBrush(engine::Vec2 start, engine::Vec2 end, int size, bool isPattern,
                                       const std::vector<uint8_t>& patternSource, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    if (e.pixels.size() < static_cast<size_t>(e.texWidth) * e.texHeight * 4) return;
    int x0 = int(start.x), y0 = int(start.y), x1 = int(end.x), y1 = int(end.y);
    int dx2 = 2 * std::abs(x1 - x0), dy2 = 2 * std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int half = size / 2;
    const uint8_t paint[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    size_t length = CanvasPixels::TileLength(patternSource);
    bool tileUsable = length > 0 && e.customPatternWidth > 0 && e.customPatternHeight > 0;
    if (isPattern && !tileUsable) return;
    auto write = [&](int x, int y) {
        if (!isPattern) return WriteLinePixel(e, x, y, paint);
        float w = static_cast<float>(e.customPatternWidth), h = static_cast<float>(e.customPatternHeight);
        float offset = (FlooredMod(float(y), h) + FlooredMod(float(x), w) * w) * 4.0f;
        WriteLinePixel(e, x, y, patternSource.data() + WrapOffset(offset, length));
    };
    int x = x0, y = y0;
    if (dy2 < dx2) {
        float err = static_cast<float>(dy2 - (dx2 >> 1));
        while (std::abs(x - x1) > 1) {
            x += sx;
            if (err >= 0) {
                y += sy;
                err -= static_cast<float>(dx2);
            }
            write(x, y);
            for (int i = 0; i < size; ++i) write(x, y - half + i);
            err += static_cast<float>(dy2);
        }
        return;
    }
    float err = static_cast<float>(dx2 - (dy2 >> 1));
    while (std::abs(y - y1) > 1) {
        y += sy;
        if (err >= 0) {
            x += sx;
            err -= static_cast<float>(dy2);
        }
        write(x, y);
        for (int i = 0; i < size; ++i) write(x - half + i, y);
        err += static_cast<float>(dx2);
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
