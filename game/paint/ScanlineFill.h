#pragma once
#include <cstdint>
#include <vector>

namespace Painting::Tools {

// Fills the four-connected region of qualifying pixels that contains (x, y), span by span.
// `qualifies(index)` tells whether pixel number `index` (y * width + x) belongs to the region;
// `run(index, limit)` counts the qualifying pixels from `index` on (at most `limit`);
// `mark(first, count)` marks a run of pixels of one row, after which they must no longer
// qualify. The region found is the one a pixel-by-pixel search from (x, y) would find.
template <class Qualifies, class Mark, class Run>
void ScanlineFill(int width, int height, int x, int y, Qualifies qualifies, Mark mark, Run run) {
    struct Segment {
        int y, left, right, dy;  // a marked run of row y - dy; row y is to be scanned over it
    };
    auto rowIndex = [width](int row) { return static_cast<size_t>(row) * static_cast<size_t>(width); };
    std::vector<Segment> pending;
    auto push = [&](int row, int left, int right, int dy) {
        if (row >= 0 && row < height) pending.push_back({row, left, right, dy});
    };

    size_t base = rowIndex(y);
    int left = x, right = x;
    while (left > 0 && qualifies(base + left - 1)) --left;
    right += run(base + right + 1, width - right - 1);
    mark(base + left, right - left + 1);
    push(y + 1, left, right, 1);
    push(y - 1, left, right, -1);

    while (!pending.empty()) {
        Segment s = pending.back();
        pending.pop_back();
        base = rowIndex(s.y);
        int cx = s.left;
        while (cx <= s.right) {
            if (!qualifies(base + cx)) {
                ++cx;
                continue;
            }
            int runLeft = cx;
            if (runLeft == s.left)
                while (runLeft > 0 && qualifies(base + runLeft - 1)) --runLeft;
            int runRight = cx + run(base + cx + 1, width - cx - 1);
            mark(base + runLeft, runRight - runLeft + 1);
            push(s.y + s.dy, runLeft, runRight, s.dy);
            // Parts of the run beyond its parent can reach back into the parent's row.
            if (runLeft < s.left) push(s.y - s.dy, runLeft, s.left - 1, -s.dy);
            if (runRight > s.right) push(s.y - s.dy, s.right + 1, runRight, -s.dy);
            cx = runRight + 2;
        }
    }
}

// The region of the specified search, which starts from (x, y) without marking it: a start
// pixel that qualifies is filled with its region only when a neighbour qualifies too; one that
// does not qualify spreads into the regions of its qualifying neighbours (below, right, left,
// above).
template <class Qualifies, class Mark, class Run>
void FillFromStart(int width, int height, int x, int y, Qualifies qualifies, Mark mark, Run run) {
    auto index = [width](int px, int py) { return static_cast<size_t>(py) * static_cast<size_t>(width) + px; };
    const int neighbours[4][2] = {{x, y - 1}, {x + 1, y}, {x - 1, y}, {x, y + 1}};
    auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; };
    if (qualifies(index(x, y))) {
        for (const auto& n : neighbours) {
            if (inside(n[0], n[1]) && qualifies(index(n[0], n[1]))) {
                ScanlineFill(width, height, x, y, qualifies, mark, run);
                return;
            }
        }
        return;
    }
    for (const auto& n : neighbours)
        if (inside(n[0], n[1]) && qualifies(index(n[0], n[1]))) ScanlineFill(width, height, n[0], n[1], qualifies, mark, run);
}

}  // namespace Painting::Tools
