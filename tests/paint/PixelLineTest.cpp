#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/paint/PixelLine.h"

namespace paint_tests {
namespace {

using Painting::Tools::PixelLine;

struct Point {
    int64_t x, y;
    bool operator==(const Point&) const = default;
};

// The brush lines' walk as the tools describe it, step by step.
std::vector<Point> BresenhamSteps(int x0, int y0, int x1, int y1) {
    std::vector<Point> points;
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    for (int x = x0, y = y0;;) {
        points.push_back({x, y});
        if (x == x1 && y == y1) return points;
        int e2 = 2 * err;
        if (e2 > -dy) err -= dy, x += sx;
        if (e2 < dx) err += dx, y += sy;
    }
}

// The centre pixels of a thick line of line painting, step by step: one after the start up to one
// short of the end along the major axis (x when the line is mostly horizontal), the other axis
// following by the error term.
std::vector<Point> ThickLineCentres(int x0, int y0, int x1, int y1) {
    const bool horizontal = std::abs(y1 - y0) < std::abs(x1 - x0);
    const int a0 = horizontal ? x0 : y0, a1 = horizontal ? x1 : y1;
    const int b0 = horizontal ? y0 : x0, b1 = horizontal ? y1 : x1;
    const int da2 = 2 * std::abs(a1 - a0), db2 = 2 * std::abs(b1 - b0);
    const int sa = a0 < a1 ? 1 : -1, sb = b0 < b1 ? 1 : -1;
    std::vector<Point> points;
    float e = float(db2 - (da2 >> 1));
    for (int a = a0, b = b0; std::abs(a - a1) > 1;) {
        a += sa;
        if (e >= 0) b += sb, e -= float(da2);
        points.push_back(horizontal ? Point{a, b} : Point{b, a});
        e += float(db2);
    }
    return points;
}

bool Inside(const PixelLine::Box& box, Point p) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

std::vector<Point> StepsOf(const PixelLine& line, PixelLine::Steps steps) {
    std::vector<Point> points;
    for (int64_t k = steps.first; k <= steps.last; ++k) points.push_back({line.At(k).x, line.At(k).y});
    return points;
}

std::vector<Point> InsideOnly(const std::vector<Point>& points, const PixelLine::Box& box) {
    std::vector<Point> inside;
    for (Point p : points)
        if (Inside(box, p)) inside.push_back(p);
    return inside;
}

// Every segment between two points of a small grid, and a few long ones: the line's steps are
// the walks' points, and the steps found inside a box are exactly the walk's points in it.
TEST(PixelLines, GiveTheWalksPointsAndFindTheRunInsideABox) {
    std::vector<std::array<int, 4>> segments;
    for (int x0 = -5; x0 <= 5; ++x0)
        for (int y0 = -5; y0 <= 5; ++y0)
            for (int x1 = -5; x1 <= 5; ++x1)
                for (int y1 = -5; y1 <= 5; ++y1) segments.push_back({x0, y0, x1, y1});
    for (auto s : {std::array<int, 4>{0, 0, 1000, 371}, {3, -7, -250, 999}, {17, 5, 18, 905}, {-40, 9, 600, 9}})
        segments.push_back(s);
    const PixelLine::Box box{-2, -1, 3, 2};
    for (auto [x0, y0, x1, y1] : segments) {
        SCOPED_TRACE(testing::Message() << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")");
        engine::Vec2 from{float(x0), float(y0)}, to{float(x1), float(y1)};
        auto walk = PixelLine::Between(from, to, PixelLine::Halves::TowardStart);
        ASSERT_TRUE(walk);
        std::vector<Point> walked = BresenhamSteps(x0, y0, x1, y1);
        ASSERT_EQ(StepsOf(*walk, {0, walk->length()}), walked);
        ASSERT_EQ(StepsOf(*walk, walk->StepsIn(box, {0, walk->length()})), InsideOnly(walked, box));

        auto thick = PixelLine::Between(from, to, PixelLine::Halves::TowardEnd);
        ASSERT_TRUE(thick);
        std::vector<Point> centres = ThickLineCentres(x0, y0, x1, y1);
        ASSERT_EQ(StepsOf(*thick, {1, thick->length() - 1}), centres);
        ASSERT_EQ(StepsOf(*thick, thick->StepsIn(box, {1, thick->length() - 1})), InsideOnly(centres, box));
    }
}

struct FarCase {
    engine::Vec2 start, end;
    int64_t stepsNearTheCanvas;
    Point firstNearTheCanvas;
};

class FarLines : public testing::TestWithParam<FarCase> {};

// However far off a line starts or ends, only the steps whose stamps can reach the canvas are
// visited: a 64 x 64 canvas and stamps reaching 4 pixels give at most 72 along a row.
TEST_P(FarLines, VisitOnlyTheStepsNearTheCanvas) {
    const FarCase& c = GetParam();
    const auto box = PixelLine::Box::AroundCanvas(64, 64, 4, 4);
    std::vector<Point> stamped;
    PixelLine::SpacedStamps(c.start, c.end, 0, box, [&](int x, int y) { stamped.push_back({x, y}); });
    ASSERT_EQ(int64_t(stamped.size()), c.stepsNearTheCanvas);
    if (stamped.empty()) return;
    EXPECT_EQ(stamped.front(), c.firstNearTheCanvas);
    for (Point p : stamped) EXPECT_TRUE(Inside(box, p)) << p.x << "," << p.y;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Ends, FarLines,
    testing::Values(FarCase{{-3e8f, 10.5f}, {3e8f, 10.5f}, 72, {-4, 10}},
                    FarCase{{1e12f, 20}, {-1e12f, 20}, 72, {67, 20}},
                    FarCase{{32, 32}, {32, 1e15f}, 36, {32, 32}},
                    FarCase{{-2e14f, -2e14f}, {2e14f, 2e14f}, 72, {-4, -4}},
                    FarCase{{-1e9f, 1e6f}, {1e9f, 1e6f}, 0, {}},  // passes far above the canvas
                    FarCase{{5.879e22f, 2.368e20f}, {97, 0}, 0, {}},  // ends right of the canvas
                    FarCase{{-std::numeric_limits<float>::max(), 3}, {-10, 3}, 0, {}},  // ends left of it
                    FarCase{{kNaN, 5}, {30, 5}, 0, {}}, FarCase{{0, 0}, {30, kInfinity}, 0, {}},
                    FarCase{{-kInfinity, 5}, {kInfinity, 5}, 0, {}}));

// Between two ends at the limits of the numbers, where the crossing of the canvas can only be
// found roughly, the walk still stays near the canvas.
TEST(PixelLines, FromTheLimitsOfTheNumbersStayNearTheCanvas) {
    const auto box = PixelLine::Box::AroundCanvas(64, 64, 4, 4);
    const float most = std::numeric_limits<float>::max();
    for (auto [start, end] : {std::pair<engine::Vec2, engine::Vec2>{{-most, -most}, {most, most}},
                              {{-most, 5}, {most, 6}}, {{-1e30f, 7}, {1e30f, -7}}, {{5, -most}, {5, most}}}) {
        int stamps = 0;
        PixelLine::SpacedStamps(start, end, 0, box, [&](int x, int y) {
            ++stamps;
            EXPECT_TRUE(Inside(box, {x, y})) << x << "," << y;
        });
        EXPECT_LE(stamps, 72);
    }
}

}  // namespace
}  // namespace paint_tests
