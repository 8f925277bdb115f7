#pragma once
#include <cstdlib>

namespace Painting::Tools {

// Bresenham's walk from (x0, y0) to (x1, y1), both included, each point visited once. The
// visitor returns false to stop the walk.
template <class Visit>
void BresenhamWalk(int x0, int y0, int x1, int y1, Visit visit) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    int x = x0, y = y0;
    while (true) {
        if (!visit(x, y)) return;
        if (x == x1 && y == y1) return;
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// The spaced stamps of the brush lines: a counter runs over the walked points and a stamp falls
// on each point where it exceeds `spacing` (then it restarts at 0).
template <class Stamp>
void SpacedStamps(int x0, int y0, int x1, int y1, int spacing, Stamp stamp) {
    int counter = 0;
    BresenhamWalk(x0, y0, x1, y1, [&](int x, int y) {
        if (++counter > spacing) {
            stamp(x, y);
            counter = 0;
        }
        return true;
    });
}

}  // namespace Painting::Tools
