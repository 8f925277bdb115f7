#pragma once
#include <cstdint>
#include <optional>

#include "engine/base/Vec2.h"

namespace Painting::Tools {

// A straight line of whole pixels between two canvas positions, truncated toward zero. Step k
// (0 at the start, length() at the end) moves k pixels along the major axis and the share
// k * minor / major along the other, rounded to the nearest pixel. Bresenham's walk of the brush
// lines gives exactly these points with halves rounded toward the start; the thick lines of line
// painting round them toward the end.
//
// Any step is found at once, so the brush lines visit only the steps whose stamps can reach the
// canvas: a line from far off the canvas costs no more than one across it.
class PixelLine {
public:
    enum class Halves { TowardStart, TowardEnd };
    struct Point {
        int64_t x, y;
    };
    // The pixels a walk may visit, bounds included.
    struct Box {
        int64_t left, bottom, right, top;
        // The canvas widened by how far a stamp reaches from its centre on each axis.
        static Box AroundCanvas(int width, int height, int64_t reachX, int64_t reachY);
    };
    // Steps first ... last; empty when first > last.
    struct Steps {
        int64_t first, last;
        bool empty() const { return first > last; }
    };

    // Positions further off than this are moved back along the line to this distance first; no
    // canvas comes near it, and the pixel arithmetic stays well inside 64 bits.
    static constexpr int64_t kFar = int64_t{1} << 29;

    // None when a position is not finite or the line stays beyond kFar.
    static std::optional<PixelLine> Between(engine::Vec2 start, engine::Vec2 end, Halves halves);

    int64_t length() const { return major_; }
    Point At(int64_t step) const;
    // The steps within `range` whose points lie in the box.
    Steps StepsIn(const Box& box, Steps range) const;

    // The spaced stamps of the brush lines: a counter runs over the walked points from the start
    // and a stamp falls on each point where it exceeds `spacing` (then it restarts at 0), up to
    // step `last`. Only the stamps inside `box` are made.
    template <class Stamp>
    void SpacedStamps(int spacing, int64_t last, const Box& box, Stamp stamp) const {
        const int64_t period = spacing > 0 ? int64_t{spacing} + 1 : 1;
        Steps steps = StepsIn(box, {0, last});
        if (steps.empty()) return;
        // The first stamped step (k + 1 a multiple of the period) from steps.first on.
        int64_t k = steps.first + (period - (steps.first + 1) % period) % period;
        for (; k <= steps.last; k += period) {
            Point p = At(k);
            stamp(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    }
    // The same over the whole line.
    template <class Stamp>
    static void SpacedStamps(engine::Vec2 start, engine::Vec2 end, int spacing, const Box& box, Stamp stamp) {
        if (auto line = Between(start, end, Halves::TowardStart)) line->SpacedStamps(spacing, line->length(), box, stamp);
    }

private:
    int64_t MinorAt(int64_t step) const;

    int64_t x0_ = 0, y0_ = 0;
    int sx_ = 1, sy_ = 1;
    bool xMajor_ = true;
    int64_t major_ = 0, minor_ = 0;
    int64_t halfOffset_ = 0;  // added before the rounding division: picks where halves go
};

}  // namespace Painting::Tools
