#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/paint/CanvasPixels.h"
#include "game/paint/PaintEngine.h"

namespace Painting::Tools {

// The cells of a circle stamp of radius r: offsets (dx, dy) in -r .. r-1 with dx² + dy² < r²,
// visited row by row from the bottom, left to right within a row. Each row is handed over as
// the run of its cells that lies on the canvas, so stamps work on whole spans.
class CircleStamp {
public:
    // Calls row(y, xFirst, xLast) for every canvas row the circle covers; row returns false to
    // end the stamp.
    template <class Row>
    static void ForEachRow(int x, int y, int r, int width, int height, Row row) {
        if (r <= 0) return;
        int64_t rr = int64_t{r} * r;
        int64_t firstDy = std::max<int64_t>(-r, -int64_t{y});
        int64_t lastDy = std::min<int64_t>(r - 1, int64_t{height} - 1 - y);
        int64_t d = -1;  // the half width of the row before, -1 before the first
        for (int64_t dy = firstDy; dy <= lastDy; ++dy) {
            int64_t reach = rr - dy * dy - 1;  // largest dx² still inside
            if (reach < 0) continue;
            d = HalfWidth(reach, d);
            int64_t xa = std::max<int64_t>(x - d, 0), xb = std::min<int64_t>(x + d, int64_t{width} - 1);
            if (xa > xb) continue;
            if (!row(static_cast<int>(y + dy), static_cast<int>(xa), static_cast<int>(xb))) return;
        }
    }

    // The black-centre rule: with `canDrawOnBlack` false, a stamp centred on a black pixel with
    // non-zero alpha draws nothing. A centre off the canvas is not black.
    static bool CentreBlocks(int x, int y, const PaintEngine& engine) {
        if (engine.canDrawOnBlack || x < 0 || y < 0 || x >= engine.texWidth || y >= engine.texHeight) return false;
        return CanvasPixels::IsBlack(&engine.pixels[(static_cast<size_t>(y) * engine.texWidth + x) * 4]);
    }

    // Whether a stamp at (x, y) may draw at all: a canvas to draw on and no black centre in the way.
    static bool CanStamp(int x, int y, const PaintEngine& engine) {
        if (engine.pixels.size() < static_cast<size_t>(engine.texWidth) * engine.texHeight * 4) return false;
        return !CentreBlocks(x, y, engine);
    }

    // A circle stamp with the black-centre, mask and lock rules; write(pixel, px, py) colours one
    // canvas pixel. The mask rule (when asked for) ends the stamp at the first covered pixel
    // whose mask alpha is not 0.
    template <class Write>
    static void Stamp(int x, int y, int r, PaintEngine& engine, bool useMaskRule, Write write) {
        if (!CanStamp(x, y, engine)) return;
        bool maskRule = useMaskRule && !engine.canDrawOnBlack && engine.useMaskLayerOnly;
        bool lockRule = engine.useLockArea;
        uint8_t* canvas = engine.pixels.data();
        ForEachRow(x, y, r, engine.texWidth, engine.texHeight, [&](int py, int xa, int xb) {
            size_t index = (static_cast<size_t>(py) * engine.texWidth + xa) * 4;
            for (int px = xa; px <= xb; ++px, index += 4) {
                if (maskRule && CanvasPixels::ByteOr0(engine.maskPixels, index + 3) != 0) return false;
                if (lockRule && CanvasPixels::ByteOr0(engine.lockMaskPixels, index) != 1) continue;
                write(canvas + index, px, py);
            }
            return true;
        });
    }

private:
    // The largest d with d² <= reach. Neighbouring rows of a circle differ by a few pixels, so the
    // search starts from the row before (`near`, -1 for none) and takes the square root only
    // when that is far off.
    static int64_t HalfWidth(int64_t reach, int64_t near) {
        if (near >= 0) {
            for (int step = 0; step < 8; ++step) {
                if (near * near > reach)
                    --near;
                else if ((near + 1) * (near + 1) <= reach)
                    ++near;
                else
                    return near;
            }
        }
        auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(reach)));
        while (d * d > reach) --d;
        while ((d + 1) * (d + 1) <= reach) ++d;
        return d;
    }
};

}  // namespace Painting::Tools
