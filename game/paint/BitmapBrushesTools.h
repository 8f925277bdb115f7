#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

namespace Painting {
class PaintEngine;
}

namespace Painting::Tools {

// Stamps that take their shape from the bitmap brush image (its alpha is the shape), lines of
// such stamps, the thick lines of line painting and a circle filled from any tile buffer.
// Only `pixels` is written, nothing is uploaded.
class BitmapBrushesTools {
public:
    static void DrawCustomBrush2(int px, int py, PaintEngine& paintEngine);
    static void DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine);
    static void DrawStampLineWithBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine);
    static void DrawLineBrush(engine::Vec2 start, engine::Vec2 end, int size, bool isPattern,
                              const std::vector<uint8_t>& patternSource, PaintEngine& paintEngine);
    static void DrawPatternCircle(int x, int y, const std::vector<uint8_t>& patternSource, int size,
                                  PaintEngine& paintEngine);
};

}  // namespace Painting::Tools
