#include "game/paint/PixelLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Painting::Tools {
namespace {

bool Finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Far(engine::Vec2 p, double limit) { return std::abs(double{p.x}) > limit || std::abs(double{p.y}) > limit; }

// A point of the segment a-b as its share of the way from a and, the same point, from b. The
// point is found from the nearer end: from a far end, the rounding of a share close to 1 would
// move it by far more than a canvas.
struct Share {
    double fromA, fromB;
    double At(double a, double b) const { return fromA <= fromB ? a + fromA * (b - a) : b + fromB * (a - b); }
};

// Cuts the segment a-b to the square |x|, |y| <= limit (Liang and Barsky); false when it misses
// the square. An end inside the square stays exactly where it is.
bool CutToSquare(double& ax, double& ay, double& bx, double& by, double limit) {
    Share first{0, 1}, last{1, 0};
    // Keeps the part of the segment on the square's side of the edge where one coordinate (a at
    // the start, b at the end) is `edge`; `below` when the square lies below the edge.
    auto keep = [&](double a, double b, double edge, bool below) {
        auto inside = [&](double v) { return below ? v <= edge : v >= edge; };
        if (inside(a) == inside(b)) return inside(a);
        const Share crossing{(edge - a) / (b - a), (edge - b) / (a - b)};
        if (inside(b))
            first = crossing.fromA > first.fromA ? crossing : first;
        else
            last = crossing.fromA < last.fromA ? crossing : last;
        return first.fromA <= last.fromA;
    };
    if (!keep(ax, bx, -limit, false) || !keep(ax, bx, limit, true) || !keep(ay, by, -limit, false) ||
        !keep(ay, by, limit, true))
        return false;
    auto inside = [limit](double v) { return std::clamp(v, -limit, limit); };
    double cutAx = inside(first.At(ax, bx)), cutAy = inside(first.At(ay, by));
    double cutBx = inside(last.At(ax, bx)), cutBy = inside(last.At(ay, by));
    ax = cutAx, ay = cutAy, bx = cutBx, by = cutBy;
    return true;
}

// The first step in [lo, hi] where `holds` becomes true, for a test that stays true once it
// holds; hi + 1 when it never does.
template <class Test>
int64_t FirstWhere(int64_t lo, int64_t hi, Test holds) {
    while (lo <= hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

// The values k in `range` where start + sign * k lies in [lo, hi].
PixelLine::Steps AlongAxis(int64_t start, int sign, int64_t lo, int64_t hi, PixelLine::Steps range) {
    int64_t first = sign > 0 ? lo - start : start - hi;
    int64_t last = sign > 0 ? hi - start : start - lo;
    return {std::max(range.first, first), std::min(range.last, last)};
}

}  // namespace

PixelLine::Box PixelLine::Box::AroundCanvas(int width, int height, int64_t reachX, int64_t reachY) {
    reachX = std::max<int64_t>(reachX, 0);
    reachY = std::max<int64_t>(reachY, 0);
    return {-reachX, -reachY, int64_t{width} - 1 + reachX, int64_t{height} - 1 + reachY};
}

std::optional<PixelLine> PixelLine::Between(engine::Vec2 start, engine::Vec2 end, Halves halves) {
    if (!Finite(start) || !Finite(end)) return std::nullopt;
    double ax = start.x, ay = start.y, bx = end.x, by = end.y;
    const auto limit = static_cast<double>(kFar);
    if ((Far(start, limit) || Far(end, limit)) && !CutToSquare(ax, ay, bx, by, limit)) return std::nullopt;
    PixelLine line;
    line.x0_ = static_cast<int64_t>(ax);
    line.y0_ = static_cast<int64_t>(ay);
    const auto x1 = static_cast<int64_t>(bx), y1 = static_cast<int64_t>(by);
    const int64_t dx = std::abs(x1 - line.x0_), dy = std::abs(y1 - line.y0_);
    line.sx_ = line.x0_ < x1 ? 1 : -1;
    line.sy_ = line.y0_ < y1 ? 1 : -1;
    line.xMajor_ = dx >= dy;
    line.major_ = std::max(dx, dy);
    line.minor_ = std::min(dx, dy);
    // round(k * minor / major) as floor((2 k minor + offset) / (2 major)): offset major - 1 sends
    // halves down to the start's side, offset major up to the end's.
    line.halfOffset_ = halves == Halves::TowardStart ? line.major_ - 1 : line.major_;
    return line;
}

int64_t PixelLine::MinorAt(int64_t step) const {
    if (major_ == 0) return 0;
    return (2 * step * minor_ + halfOffset_) / (2 * major_);
}

PixelLine::Point PixelLine::At(int64_t step) const {
    int64_t along = step, across = MinorAt(step);
    if (xMajor_) return {x0_ + sx_ * along, y0_ + sy_ * across};
    return {x0_ + sx_ * across, y0_ + sy_ * along};
}

PixelLine::Steps PixelLine::StepsIn(const Box& box, Steps range) const {
    range = {std::max<int64_t>(range.first, 0), std::min(range.last, major_)};
    // Along the major axis each step moves one pixel.
    if (xMajor_)
        range = AlongAxis(x0_, sx_, box.left, box.right, range);
    else
        range = AlongAxis(y0_, sy_, box.bottom, box.top, range);
    if (range.empty()) return range;
    // Along the other axis the share only grows with the step: the steps in the box are a run.
    const Steps everything{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    const Steps share = xMajor_ ? AlongAxis(y0_, sy_, box.bottom, box.top, everything)
                                : AlongAxis(x0_, sx_, box.left, box.right, everything);
    int64_t first = FirstWhere(range.first, range.last, [&](int64_t k) { return MinorAt(k) >= share.first; });
    int64_t last = FirstWhere(range.first, range.last, [&](int64_t k) { return MinorAt(k) > share.last; }) - 1;
    return {first, last};
}

}  // namespace Painting::Tools
