/*
 * Stamps circles and rectangles into the engine's canvas bytes, in plain colour or from a
 * repeating tile, and builds lines out of such stamps. The line methods hand PixelLine a spacing
 * and a box of useful centres, and it calls back the matching stamp method for each centre.
 * Circles take a quick path by whole row spans when no rule needs checking per pixel, and
 * otherwise go pixel by pixel. Rectangles check the mask rule but neither the lock area nor
 * additive colours.
 */
#include "game/paint/VectorBrushesTools.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "game/paint/CanvasPixels.h"
#include "game/paint/CircleStamp.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/PixelLine.h"

namespace Painting::Tools {
namespace {

// The rectangle stamp `customBrushWidth` x `customBrushHeight` centred on (px, py): rows from the
// bottom, columns from the left, clipped to the canvas; with the mask rule a pixel under a mask
// pixel of non-zero alpha is skipped.
template <class Write>
void StampRectangle(int px, int py, PaintEngine& engine, Write write) {
    int w = engine.customBrushWidth, h = engine.customBrushHeight;
    if (w < 1 || h < 1) return;
    // The loops below write through a raw pointer, so the buffer must hold four bytes for every
    // canvas pixel.
    if (engine.pixels.size() < static_cast<size_t>(engine.texWidth) * engine.texHeight * 4) return;
    bool maskRule = !engine.canDrawOnBlack && engine.useMaskLayerOnly;
    // In 64 bits, a centre near the integer limits cannot overflow. With px 10, width 5 covers
    // columns 8 to 12 and width 4 covers 8 to 11, so an even size reaches one pixel further left
    // than right.
    int64_t left = int64_t{px} - w / 2, bottom = int64_t{py} - h / 2;
    int64_t firstRow = std::max<int64_t>(bottom, 0), lastRow = std::min<int64_t>(bottom + h, engine.texHeight) - 1;
    int64_t firstCol = std::max<int64_t>(left, 0), lastCol = std::min<int64_t>(left + w, engine.texWidth) - 1;
    // A stamp wholly off the canvas leaves a last row or column below the first, so nothing is
    // written.
    for (int64_t y = firstRow; y <= lastRow; ++y) {
        size_t index = (static_cast<size_t>(y) * engine.texWidth + firstCol) * 4;
        for (int64_t x = firstCol; x <= lastCol; ++x, index += 4) {
            if (maskRule && CanvasPixels::ByteOr0(engine.maskPixels, index + 3) != 0) continue;
            write(engine.pixels.data() + index, static_cast<int>(x), static_cast<int>(y));
        }
    }
}

// The tile colour for canvas pixel (x, y); false when there is no usable tile.
struct Tile {
    // Points into the engine's pattern bytes without owning them, so a Tile must not outlive a
    // change to that vector. The stamp methods build a new one on each call.
    const uint8_t* bytes;
    size_t length;
    int n;

    explicit Tile(const PaintEngine& engine)
        : bytes(engine.patternBrushBytes.data()),
          length(CanvasPixels::TileLength(engine.patternBrushBytes)),
          n(engine.customPatternWidth) {}
    // Check this before using the tile: the circle code takes remainders by n, which must not be
    // zero.
    bool usable() const { return length > 0 && n > 0; }
    const uint8_t* at(int x, int y) const { return bytes + CanvasPixels::TileIndex(x, y, n, length); }
};

// Where the centre of a circle or rectangle stamp may lie for the stamp to reach the canvas.
PixelLine::Box CircleReach(const PaintEngine& engine) {
    return PixelLine::Box::AroundCanvas(engine.texWidth, engine.texHeight, engine.brushSize, engine.brushSize);
}
// Widens by the full sides although a stamp reaches only about half a side from its centre. The
// extra centres cost a little time, and StampRectangle clips them to nothing.
PixelLine::Box RectangleReach(const PaintEngine& engine) {
    return PixelLine::Box::AroundCanvas(engine.texWidth, engine.texHeight, engine.customBrushWidth,
                                        engine.customBrushHeight);
}

}  // namespace

void VectorBrushesTools::DrawCircle(int x, int y, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    const uint8_t color[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    uint32_t packed = CanvasPixels::Pack(e.paintColor);
    float a = CanvasPixels::BlendFactor(e.brushAlphaStrength, e.paintColor.a);
    bool maskRule = !e.canDrawOnBlack && e.useMaskLayerOnly;
    if (!maskRule && !e.useLockArea) {
        // No per-pixel rule: whole spans at once.
        if (!CircleStamp::CanStamp(x, y, e)) return;
        std::optional<CanvasPixels::BlendTable> blend;
        // Colour and factor are the same for the whole stamp, so one table serves all its rows. It
        // exists only with additive colours, the same condition under which the row code
        // dereferences it.
        if (e.useAdditiveColors) blend.emplace(color, a);
        CircleStamp::ForEachRow(x, y, e.brushSize, e.texWidth, e.texHeight, [&](int py, int xa, int xb) {
            uint8_t* row = e.pixels.data() + (static_cast<size_t>(py) * e.texWidth + xa) * 4;
            // Both ends of the span are included: xa 3 and xb 7 make 5 pixels.
            auto n = static_cast<size_t>(xb - xa + 1);
            if (e.useAdditiveColors)
                blend->Apply(row, n);
            else
                CanvasPixels::FillPixels(row, n, packed);
            return true;
        });
        return;
    }
    CircleStamp::Stamp(x, y, e.brushSize, e, true, [&](uint8_t* pixel, int, int) {
        if (e.useAdditiveColors)
            CanvasPixels::Blend(pixel, color, a);
        else
            CanvasPixels::Store(pixel, packed);
    });
}

void VectorBrushesTools::DrawPatternCircle(int x, int y, PaintEngine& paintEngine) {
    PaintEngine& e = paintEngine;
    Tile tile(e);
    if (!tile.usable()) return;
    float strength = e.brushAlphaStrength;
    bool maskRule = !e.canDrawOnBlack && e.useMaskLayerOnly;
    // The quick path reads the tile directly instead of through TileIndex, so all n * n pixels
    // must be present: 1024 bytes for n = 16.
    bool wholeTile = tile.length >= static_cast<size_t>(tile.n) * tile.n * 4;
    if (!maskRule && !e.useLockArea && !e.useAdditiveColors && wholeTile) {
        // Along each row the first tile width of pixels steps through the tile's column-major
        // layout; the rest of the row repeats them, a tile width at a time.
        if (!CircleStamp::CanStamp(x, y, e)) return;
        // One canvas pixel to the right is a whole tile column further on in the bytes. With n =
        // 4, canvas pixel (6, 5) is tile column 2, row 1, at byte 2 * 16 + 4 = 36.
        const size_t columnStep = static_cast<size_t>(tile.n) * 4;
        CircleStamp::ForEachRow(x, y, e.brushSize, e.texWidth, e.texHeight, [&](int py, int xa, int xb) {
            uint8_t* out = e.pixels.data() + (static_cast<size_t>(py) * e.texWidth + xa) * 4;
            const uint8_t* rowStart = tile.bytes + static_cast<size_t>(py % tile.n) * 4;
            const auto count = static_cast<size_t>(xb - xa + 1), period = static_cast<size_t>(tile.n);
            // The tile is anchored to the canvas origin, not to the stamp, so overlapping stamps
            // continue the same pattern.
            int tx = xa % tile.n;
            for (size_t i = 0; i < std::min(count, period); ++i) {
                std::memcpy(out + i * 4, rowStart + tx * columnStep, 4);
                if (++tx == tile.n) tx = 0;
            }
            // With n = 4 and 10 pixels, the loop above writes 4, then this one copies 4 and 2. A
            // copy is never longer than one period, so source and destination do not overlap, as
            // memcpy requires.
            for (size_t done = period; done < count; done += period)
                std::memcpy(out + done * 4, out + (done - period) * 4, std::min(period, count - done) * 4);
            return true;
        });
        return;
    }
    CircleStamp::Stamp(x, y, e.brushSize, e, true, [&](uint8_t* pixel, int px, int py) {
        const uint8_t* t = tile.at(px, py);
        // The factor follows each tile pixel's own alpha, so it has to be worked out per pixel.
        if (e.useAdditiveColors)
            CanvasPixels::Blend(pixel, t, CanvasPixels::BlendFactor(strength, t[3]));
        else
            std::memcpy(pixel, t, 4);
    });
}

// Overwrites the pixels even when additive colours are on.
void VectorBrushesTools::DrawRectangle(int px, int py, PaintEngine& paintEngine) {
    uint32_t packed = CanvasPixels::Pack(paintEngine.paintColor);
    StampRectangle(px, py, paintEngine, [&](uint8_t* pixel, int, int) { CanvasPixels::Store(pixel, packed); });
}

void VectorBrushesTools::DrawPatternRectangle(int px, int py, PaintEngine& paintEngine) {
    engine::Log::Info("DrawPatternRectangle");
    Tile tile(paintEngine);
    if (!tile.usable()) return;
    StampRectangle(px, py, paintEngine,
                   [&](uint8_t* pixel, int x, int y) { std::memcpy(pixel, tile.at(x, y), 4); });
}

// The spacing is half the brush size: size 10 gives 5, so stamps fall on steps 5, 11, 17 and so
// on. The start is skipped unless the spacing is 0, and the end is stamped only if a step happens
// to land on it.
void VectorBrushesTools::DrawLine(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    PixelLine::SpacedStamps(start, end, paintEngine.brushSize >> 1, CircleReach(paintEngine),
                            [&](int x, int y) { DrawCircle(x, y, paintEngine); });
}

void VectorBrushesTools::DrawLineWithPattern(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    PixelLine::SpacedStamps(start, end, paintEngine.brushSize >> 1, CircleReach(paintEngine),
                            [&](int x, int y) { DrawPatternCircle(x, y, paintEngine); });
}

// The smaller half side sets the spacing: a 20 x 8 brush gives 4, with stamps on steps 4, 9, 14.
// The stamps are plain colour; the pattern tile is not used here.
void VectorBrushesTools::DrawLineWithVectorBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine) {
    // A stamp falls when the counter passes either half side.
    int spacing = std::min(paintEngine.customBrushWidth >> 1, paintEngine.customBrushHeight >> 1);
    PixelLine::SpacedStamps(start, end, spacing, RectangleReach(paintEngine),
                            [&](int x, int y) { DrawRectangle(x, y, paintEngine); });
}

}  // namespace Painting::Tools
