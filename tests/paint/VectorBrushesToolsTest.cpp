/*
 * Stamps circles, rectangles, patterns and lines on a small white canvas and checks which pixels
 * changed and to what colour. The fixture sets up a plain opaque brush; a test then changes the
 * brush fields it cares about, calls one of the VectorBrushesTools functions and reads the canvas
 * back. Expected areas are worked out from geometry, either as a pixel count or by testing each
 * pixel. Fields on paint() stay set between stamps, so a test that needs a clean picture makes a
 * new canvas first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "game/paint/VectorBrushesTools.h"
#include "tests/paint/CanvasFixture.h"

namespace paint_tests {
namespace {

using Painting::Tools::VectorBrushesTools;

// Shared by the plain tests and, through derived classes that add a parameter, by the tables of
// cases.
class VectorBrushes : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        MakeCanvas(64, 64);
        // With blending off a covered pixel becomes exactly the paint colour, which the
        // comparisons with kRed depend on.
        paint().useAdditiveColors = false;
    }
    // A 16 x 16 tile whose pixel (x, y) is (x, y, 7, 255), stored column by column.
    void UseCoordinateTile(int n = 16) {
        // The side n can differ from 16, but must not exceed 256, as the coordinates are stored in
        // single bytes.
        paint().customPatternWidth = n;
        paint().customPatternHeight = n;
        paint().patternBrushBytes.assign(static_cast<size_t>(n) * n * 4, 0);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                // x picks the column and y the place within it: for n = 16, tile pixel (3, 2)
                // starts at byte (3 * 16 + 2) * 4 = 200. Swapping them would go unnoticed only
                // where x equals y.
                size_t i = (static_cast<size_t>(x) * n + y) * 4;
                paint().patternBrushBytes[i] = uint8_t(x), paint().patternBrushBytes[i + 1] = uint8_t(y);
                paint().patternBrushBytes[i + 2] = 7, paint().patternBrushBytes[i + 3] = 255;
            }
    }
};

// The count is of whole cells whose squared distance is below the squared radius. For radius 2
// that is below 4, so the 3 x 3 block, 9 cells; for radius 3 even the corner (2, 2) with 8 is
// below 9, giving 5 x 5.
struct CircleCase {
    int radius;
    int written;
};

class CircleCells : public VectorBrushes, public testing::WithParamInterface<CircleCase> {};

TEST_P(CircleCells, WritesTheCellsStrictlyInsideTheRadius) {
    paint().brushSize = GetParam().radius;
    VectorBrushesTools::DrawCircle(32, 32, paint());
    EXPECT_EQ(CountNot(kWhite), GetParam().written);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int dx = x - 32, dy = y - 32;
            // The sign is tested first because squaring loses it: radius -3 would otherwise count
            // cells below 9 as inside, while nothing should be drawn.
            bool inside = GetParam().radius > 0 && dx * dx + dy * dy < GetParam().radius * GetParam().radius;
            EXPECT_EQ(At(x, y) == kRed, inside) << x << "," << y;
        }
}

// Radius 24: the lattice points with dx² + dy² < 576.
INSTANTIATE_TEST_SUITE_P(Radii, CircleCells,
                         testing::Values(CircleCase{0, 0}, CircleCase{-3, 0}, CircleCase{1, 1}, CircleCase{2, 9},
                                         CircleCase{3, 25}, CircleCase{24, 1789}));

// Rows are worked out from the row before: every radius, centred on and off the canvas and across
// its edges, still covers exactly its cells.
TEST_F(VectorBrushes, CirclesOfEveryRadiusCoverTheirCellsWhereverTheyAreClipped) {
    // The last centre is far outside: its nearest pixel is (63, 0), at squared distance 37² + 40²
    // = 2969, so radius 54 (2916) leaves the canvas blank and radius 55 (3025) is the first to
    // reach it.
    const int centres[][2] = {{32, 32}, {0, 0}, {63, 63}, {-5, 30}, {30, 70}, {10, 50}, {100, -40}};
    for (int radius = 1; radius <= 80; ++radius)
        for (const auto& centre : centres) {
            // A fresh canvas for each stamp, or the cells of an earlier circle would be taken for
            // this one's.
            MakeCanvas(64, 64);
            paint().brushSize = radius;
            VectorBrushesTools::DrawCircle(centre[0], centre[1], paint());
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    int dx = x - centre[0], dy = y - centre[1];
                    ASSERT_EQ(At(x, y) == kRed, dx * dx + dy * dy < radius * radius)
                        << "radius " << radius << " at " << centre[0] << "," << centre[1] << ": pixel " << x << "," << y;
                }
        }
}

TEST_F(VectorBrushes, CircleAtTheCornerWritesOnlyTheQuarterOnTheCanvas) {
    paint().brushSize = 3;
    VectorBrushesTools::DrawCircle(0, 0, paint());
    EXPECT_EQ(CountNot(kWhite), 9);  // dx, dy in 0..2, all with dx² + dy² < 9
}

TEST_F(VectorBrushes, CircleCentredOffTheCanvasPaintsWhatReachesIt) {
    paint().brushSize = 3;
    // This makes the colour under the centre matter, but the centre (-1, 10) has no pixel. The
    // circle must still be drawn: x = 1 is 2 away and inside radius 3, x = 2 is exactly 3 away and
    // outside.
    paint().canDrawOnBlack = false;
    VectorBrushesTools::DrawCircle(-1, 10, paint());
    EXPECT_EQ(At(0, 10), kRed);
    EXPECT_EQ(At(1, 10), kRed);
    EXPECT_EQ(At(2, 10), kWhite);
}

// Pairs the colour placed under the stamp's centre with whether the stamp goes ahead. Black counts
// only when opaque, and a red of 1 is already not black.
struct CentreCase {
    Color32 centre;
    bool draws;
};

class BlackCentre : public VectorBrushes, public testing::WithParamInterface<CentreCase> {};

TEST_P(BlackCentre, OnlyAnOpaqueBlackCentreStopsTheStamp) {
    paint().canDrawOnBlack = false;
    paint().brushSize = 4;
    Set(10, 10, GetParam().centre);
    VectorBrushesTools::DrawCircle(10, 10, paint());
    // Looks at the neighbour, not the centre, to tell whether the stamp as a whole was drawn.
    EXPECT_EQ(At(11, 10) == kRed, GetParam().draws);
    VectorBrushesTools::DrawPatternCircle(10, 10, paint());  // no tile: never draws, never crashes
}

INSTANTIATE_TEST_SUITE_P(Centres, BlackCentre,
                         testing::Values(CentreCase{{0, 0, 0, 255}, false}, CentreCase{{0, 0, 0, 0}, true},
                                         CentreCase{{1, 0, 0, 255}, true}));

// Half of the old colour is kept each time and the fraction dropped: green goes 255 to 127.5,
// stored as 127, then to 63.5, stored as 63. Red stays 255 since old and new agree.
TEST_F(VectorBrushes, AdditiveCircleBlendsByHalfTheAlphaEachStamp) {
    paint().useAdditiveColors = true;
    paint().brushAlphaStrength = 0.5f;
    paint().brushSize = 2;
    VectorBrushesTools::DrawCircle(5, 5, paint());
    EXPECT_EQ(At(5, 5), (Color32{255, 127, 127, 255}));
    VectorBrushesTools::DrawCircle(5, 5, paint());
    EXPECT_EQ(At(5, 5), (Color32{255, 63, 63, 255}));
}

// Alpha is blended with the weight it supplies itself, 128 * 128 / 255 = 64.25, and stored as 64.
// The canvas starts at alpha 0 so that this shows.
TEST_F(VectorBrushes, AdditiveBlendIncludesTheAlphaChannel) {
    MakeCanvas(8, 8, {255, 255, 255, 0});
    paint().useAdditiveColors = true;
    paint().brushAlphaStrength = 1.0f;
    paint().paintColor = {0, 0, 0, 128};
    paint().brushSize = 1;
    VectorBrushesTools::DrawCircle(3, 3, paint());
    // a = 128 / 255: 255 - a * 255 = 127, alpha 0 + a * 128 = 64.25.
    EXPECT_EQ(At(3, 3), (Color32{127, 127, 127, 64}));
}

TEST_F(VectorBrushes, LockRuleStopsCirclesButNotRectangles) {
    paint().useLockArea = true;
    // Zero locks every pixel, so the circle leaves no trace and the 4 x 4 rectangle, which ignores
    // the lock, accounts for all 16 changed pixels.
    LockAll(0);
    paint().brushSize = 5;
    VectorBrushesTools::DrawCircle(20, 20, paint());
    EXPECT_EQ(CountNot(kWhite), 0);
    paint().customBrushWidth = 4;
    paint().customBrushHeight = 4;
    VectorBrushesTools::DrawRectangle(20, 20, paint());
    EXPECT_EQ(CountNot(kWhite), 16);
}

TEST_F(VectorBrushes, LockRulePaintsOnlyWhereTheLockByteIsOne) {
    paint().useLockArea = true;
    // Filled with 2 rather than 0 to show that the byte has to equal one; being nonzero is not
    // enough.
    LockAll(2);
    paint().lockMaskPixels[(10 * 64 + 10) * 4] = 1;
    paint().brushSize = 5;
    VectorBrushesTools::DrawCircle(10, 10, paint());
    EXPECT_EQ(CountNot(kWhite), 1);
    EXPECT_EQ(At(10, 10), kRed);
}

// The masked pixel ends the whole circle, so 3 cells of row 9 and 1 of row 10 remain, and row 11
// is never reached. In the rectangle it costs just itself: 3 * 3 - 1 = 8.
TEST_F(VectorBrushes, MaskRuleEndsACircleAtItsFirstMaskedCellButSkipsSingleRectanglePixels) {
    paint().canDrawOnBlack = false;
    paint().useMaskLayerOnly = true;
    paint().maskPixels.assign(paint().pixels.size(), 0);
    paint().maskPixels[(10 * 64 + 10) * 4 + 3] = 255;  // mask pixel at (10, 10)
    paint().brushSize = 2;                            // cells from (9, 9) row by row
    VectorBrushesTools::DrawCircle(10, 10, paint());
    // Row 9: (9, 9), (10, 9), (11, 9) written; row 10 starts with (9, 10), then the masked (10, 10).
    EXPECT_EQ(CountNot(kWhite), 4);
    EXPECT_EQ(At(9, 10), kRed);
    EXPECT_EQ(At(11, 10), kWhite);

    // Clears the circle's pixels only; the mask and the flags set above still apply to the
    // rectangle.
    MakeCanvas(64, 64);
    paint().customBrushWidth = 3;
    paint().customBrushHeight = 3;
    VectorBrushesTools::DrawRectangle(10, 10, paint());
    EXPECT_EQ(CountNot(kWhite), 8);
    EXPECT_EQ(At(10, 10), kWhite);
}

// An even side puts one pixel more before the centre than after it: 128 around 100 runs from 100 -
// 64 = 36 to 163, and 32 runs from 84 to 115. The checks sit on both sides of these edges.
TEST_F(VectorBrushes, RectangleCoversItsWidthAndHeightAroundTheCentre) {
    MakeCanvas(200, 200);
    paint().customBrushWidth = 128;
    paint().customBrushHeight = 32;
    paint().useAdditiveColors = true;  // rectangles never blend
    VectorBrushesTools::DrawRectangle(100, 100, paint());
    EXPECT_EQ(CountNot(kWhite), 128 * 32);
    EXPECT_EQ(At(36, 84), kRed);
    EXPECT_EQ(At(163, 115), kRed);
    EXPECT_EQ(At(35, 84), kWhite);
    EXPECT_EQ(At(164, 115), kWhite);
    EXPECT_EQ(At(100, 116), kWhite);
}

// Both circles cover (35, 2) from different centres and must give it the same tile pixel, (35 %
// 16, 2 % 16) = (3, 2). A pattern that moved with the stamp would give two colours.
TEST_F(VectorBrushes, PatternIsAnchoredToTheCanvasNotToTheStamp) {
    UseCoordinateTile();
    paint().brushSize = 6;
    VectorBrushesTools::DrawPatternCircle(33, 4, paint());
    EXPECT_EQ(At(35, 2), (Color32{3, 2, 7, 255}));
    MakeCanvas(64, 64);
    VectorBrushesTools::DrawPatternCircle(37, 1, paint());
    EXPECT_EQ(At(35, 2), (Color32{3, 2, 7, 255}));
}

TEST_F(VectorBrushes, PatternCircleLaysTheTileOverEveryPixelItCovers) {
    const int r = 20;
    // The sizes include a single pixel, sides that don't divide the canvas, and 50, wider than the
    // 39 pixels the circle spans. Centre 5 puts the circle's left edge at -14, so the tile must
    // also start at the right column when a row is clipped.
    for (int n : {1, 3, 5, 16, 50})
        for (int cx : {5, 40}) {
            SCOPED_TRACE("tile " + std::to_string(n) + ", centre " + std::to_string(cx));
            MakeCanvas(64, 64);
            UseCoordinateTile(n);
            paint().brushSize = r;
            VectorBrushesTools::DrawPatternCircle(cx, 30, paint());
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const int dx = x - cx, dy = y - 30;
                    const bool covered = dx >= -r && dx < r && dy >= -r && dy < r && dx * dx + dy * dy < r * r;
                    const Color32 tile{uint8_t(x % n), uint8_t(y % n), 7, 255};
                    ASSERT_EQ(At(x, y), covered ? tile : kWhite) << x << ", " << y;
                }
        }
}

// Pixel (3, 3) takes tile pixel (1, 1). Its alpha of 255 at full strength gives a weight of 1, so
// the tile colour replaces the white completely.
TEST_F(VectorBrushes, AdditivePatternBlendsByEachTilePixelsAlpha) {
    UseCoordinateTile(2);
    paint().useAdditiveColors = true;
    paint().brushAlphaStrength = 1.0f;
    paint().brushSize = 1;
    VectorBrushesTools::DrawPatternCircle(3, 3, paint());
    EXPECT_EQ(At(3, 3), (Color32{1, 1, 7, 255}));
}

// The two stamps write 8 pixels but log twice, so the message belongs to the call and not to a
// pixel. A side of 2 around 20 covers 19 and 20, and 19 % 16 = 3.
TEST_F(VectorBrushes, PatternRectangleLogsOncePerStampAndCopiesTheTile) {
    UseCoordinateTile();
    paint().customBrushWidth = 2;
    paint().customBrushHeight = 2;
    VectorBrushesTools::DrawPatternRectangle(20, 20, paint());
    VectorBrushesTools::DrawPatternRectangle(40, 40, paint());
    EXPECT_EQ(CountLogged("DrawPatternRectangle"), 2);
    EXPECT_EQ(At(19, 19), (Color32{3, 3, 7, 255}));
    EXPECT_EQ(At(40, 40), (Color32{8, 8, 7, 255}));
}

// A stamp of radius 24 reaches 23 pixels to the right of its centre, so the last red pixel of
// row 0 tells where the last stamp fell.
struct LineCase {
    float endX;
    int lastStamp;
};

class LineSpacing : public VectorBrushes, public testing::WithParamInterface<LineCase> {};

// With radius 24 the stamps fall at x = 12, 25 and 38, 13 points apart. A line ending at 37
// therefore still has its last stamp at 25, and the end point gets no stamp of its own unless it
// falls on the spacing.
TEST_P(LineSpacing, StampsEveryThirteenthPointCountedFromTheStart) {
    MakeCanvas(100, 30);
    paint().brushSize = 24;
    VectorBrushesTools::DrawLine({0, 0}, {GetParam().endX, 0}, paint());
    EXPECT_EQ(At(GetParam().lastStamp + 23, 0), kRed);
    EXPECT_EQ(At(GetParam().lastStamp + 24, 0), kWhite);
    // The stamp at 12 can't colour this pixel: 13² + 23² = 698 is not below 576. It is red only if
    // a stamp fell at 25, so a skipped stamp is noticed too.
    EXPECT_EQ(At(25, 23), GetParam().lastStamp == 12 ? kWhite : kRed);  // the stamp at 25 reaches (25, 23)
}

// 24 stops one short of the second stamp and 37 one short of the third. An end at 30.9 behaves
// like 30.
INSTANTIATE_TEST_SUITE_P(Ends, LineSpacing,
                         testing::Values(LineCase{24, 12}, LineCase{30, 25}, LineCase{30.9f, 25}, LineCase{37, 25},
                                         LineCase{38, 38}));

// A radius of 1 covers one pixel, so the number of painted pixels equals the number of points
// visited.
TEST_F(VectorBrushes, LineWithTinyBrushStampsEveryPoint) {
    paint().brushSize = 1;
    VectorBrushesTools::DrawLine({2, 2}, {10, 6}, paint());
    EXPECT_EQ(CountNot(kWhite), 9);  // the Bresenham walk visits max(dx, dy) + 1 points
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(10, 6), kRed);
}

// The brush is one pixel wide, so (0, 3) and (20, 3) are red only if stamps fall on both ends, and
// (21, 3) shows that the line goes no further.
TEST_F(VectorBrushes, RectangleLineUsesTheSmallerHalfSideAsSpacing) {
    MakeCanvas(64, 8);
    paint().customBrushWidth = 1;
    paint().customBrushHeight = 9;  // spacing min(0, 4) = 0: every point
    VectorBrushesTools::DrawLineWithVectorBrush({0, 3}, {20, 3}, paint());
    EXPECT_EQ(At(0, 3), kRed);
    EXPECT_EQ(At(20, 3), kRed);
    EXPECT_EQ(At(21, 3), kWhite);
}

// Lines whose ends lie far off the canvas, or are not numbers at all. Radius 4 stamps every third
// point paint a band 7 pixels wide wherever the line crosses the canvas.
struct FarLineCase {
    engine::Vec2 start, end;
    int bandRow, bandColumn;  // the band's middle row of a line along a row, or middle column; -1: none
};

class FarOffLines : public VectorBrushes, public testing::WithParamInterface<FarLineCase> {};

TEST_P(FarOffLines, PaintOnlyWhereTheyCrossTheCanvas) {
    const FarLineCase& c = GetParam();
    // The band has no gaps although only every third point is stamped: in its outermost row, 3
    // from the middle, dx² must be below 16 - 9 = 7, so each stamp still covers 5 columns.
    paint().brushSize = 4;
    VectorBrushesTools::DrawLine(c.start, c.end, paint());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // At -1 a direction is switched off; with both at -1 the canvas has to stay white.
            bool inBand = (c.bandRow >= 0 && std::abs(y - c.bandRow) <= 3) ||
                          (c.bandColumn >= 0 && std::abs(x - c.bandColumn) <= 3);
            ASSERT_EQ(At(x, y) == kRed, inBand) << x << "," << y;
        }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The first line fits in a 32-bit int but is 600 million steps long; the next two have ends beyond
// an int's range. A line with a NaN or infinite coordinate paints nothing, even when its other end
// is on the canvas.
INSTANTIATE_TEST_SUITE_P(Ends, FarOffLines,
                         testing::Values(FarLineCase{{-3e8f, 20}, {3e8f, 20}, 20, -1},
                                         FarLineCase{{2e14f, 40}, {-2e14f, 40}, 40, -1},
                                         FarLineCase{{30, -1e12f}, {30, 1e12f}, -1, 30},
                                         FarLineCase{{kNaN, 20}, {30, 20}, -1, -1},
                                         FarLineCase{{10, 20}, {10, kInfinity}, -1, -1},
                                         FarLineCase{{-kInfinity, 20}, {kInfinity, 20}, -1, -1}));

}  // namespace
}  // namespace paint_tests
