#pragma once
#include "engine/base/Vec2.h"

namespace Painting {
class PaintEngine;
}

namespace Painting::Tools {

// Geometric stamps in the brush colour or from the pattern tile, and lines of them. Stamps take
// the integer canvas pixel of their centre; lines take two canvas positions. Only `pixels` is
// written, nothing is uploaded.
class VectorBrushesTools {
public:
    static void DrawCircle(int x, int y, PaintEngine& paintEngine);
    static void DrawRectangle(int px, int py, PaintEngine& paintEngine);
    static void DrawPatternCircle(int x, int y, PaintEngine& paintEngine);
    static void DrawPatternRectangle(int px, int py, PaintEngine& paintEngine);
    static void DrawLine(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine);
    static void DrawLineWithVectorBrush(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine);
    static void DrawLineWithPattern(engine::Vec2 start, engine::Vec2 end, PaintEngine& paintEngine);
};

}  // namespace Painting::Tools
