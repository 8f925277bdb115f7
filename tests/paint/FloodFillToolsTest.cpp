#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Random.h"
#include "game/paint/FloodFillTools.h"
#include "game/paint/VectorBrushesTools.h"
#include "tests/paint/CanvasFixture.h"
#include "tests/paint/ReferenceFloodFill.h"

namespace paint_tests {
namespace {

using Painting::PaintEngine;
using Painting::Tools::FloodFillTools;
using Kind = ReferenceFloodFill::Kind;
using Fill = void (*)(int, int, PaintEngine&);

struct FillCase {
    const char* name;
    Kind kind;
    Fill fill;
};

const FillCase kFills[] = {
    {"FloodFill", Kind::FloodFill, &FloodFillTools::FloodFill},
    {"FloodFillWithTreshold", Kind::FloodFillWithTreshold, &FloodFillTools::FloodFillWithTreshold},
    {"FloodFillMaskOnly", Kind::FloodFillMaskOnly, &FloodFillTools::FloodFillMaskOnly},
    {"FloodFillMaskOnlyWithThreshold", Kind::FloodFillMaskOnlyWithThreshold,
     &FloodFillTools::FloodFillMaskOnlyWithThreshold},
    {"FloodFillAutoMaskWithThreshold", Kind::FloodFillAutoMaskWithThreshold,
     &FloodFillTools::FloodFillAutoMaskWithThreshold},
    {"LockAreaFill", Kind::LockAreaFill, &FloodFillTools::LockAreaFill},
    {"LockAreaFillMaskOnly", Kind::LockAreaFillMaskOnly, &FloodFillTools::LockAreaFillMaskOnly},
    {"LockMaskFillWithThreshold", Kind::LockMaskFillWithThreshold, &FloodFillTools::LockMaskFillWithThreshold},
    {"LockAreaFillWithThresholdMaskOnly", Kind::LockAreaFillWithThresholdMaskOnly,
     &FloodFillTools::LockAreaFillWithThresholdMaskOnly},
};

class FloodFills : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        MakeCanvas(16, 16);
    }
    // Black opaque lines on row 8 and column 8 split the canvas into four closed squares.
    void DrawCross() {
        for (int i = 0; i < 16; ++i) {
            Set(8, i, kBlack);
            Set(i, 8, kBlack);
        }
    }
    int CountLocked() const {
        int count = 0;
        for (size_t i = 0; i < paint().lockMaskPixels.size(); i += 4) count += paint().lockMaskPixels[i] == 1;
        return count;
    }
    PaintEngine& paint() const { return const_cast<FloodFills*>(this)->CanvasFixture::paint(); }
};

class EveryFill : public FloodFills, public testing::WithParamInterface<FillCase> {
protected:
    // A w x h picture whose pixel (x, y) is colour(x, y, w, h).
    static std::vector<uint8_t> Draw(int w, int h, Color32 (*colour)(int x, int y, int w, int h)) {
        std::vector<uint8_t> picture(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetIn(picture, w, x, y, colour(x, y, w, h));
        return picture;
    }
    // Pixels in horizontal blocks of `block` pixels of one colour (1: every pixel its own).
    static std::vector<uint8_t> RandomPicture(int w, int h, const std::vector<Color32>& palette, int block) {
        std::vector<uint8_t> bytes(size_t(w) * h * 4);
        Color32 c{};
        for (size_t i = 0; i < bytes.size(); i += 4) {
            if ((i / 4) % block == 0) c = palette[engine::Random::Range(0, int(palette.size()) - 1)];
            bytes[i] = c.r, bytes[i + 1] = c.g, bytes[i + 2] = c.b, bytes[i + 3] = c.a;
        }
        return bytes;
    }
    // A random scene: canvas, mask, paint colour, threshold, flags and a start that may lie on the
    // far edge (a hit at texture coordinate 1). Large ones come in long runs of one colour.
    void RandomSetUp(int& x, int& y, bool large) {
        const std::vector<Color32> palette = {kWhite, kBlack, kRed, kBlue, {255, 0, 255, 255}, {120, 130, 140, 255},
                                              {200, 200, 200, 0}, {0, 0, 0, 0}};
        int w = large ? engine::Random::Range(64, 300) : engine::Random::Range(1, 24);
        int h = large ? engine::Random::Range(8, 40) : engine::Random::Range(1, 24);
        int block = large ? engine::Random::Range(4, 150) : 1;
        paint().texWidth = w;
        paint().texHeight = h;
        paint().pixels = RandomPicture(w, h, palette, block);
        paint().maskPixels = RandomPicture(w, h, palette, block);
        paint().lockMaskPixels = RandomPicture(w, h, palette, 1);  // stale lock bytes must not matter
        paint().paintColor = palette[engine::Random::Range(0, int(palette.size()) - 1)];
        paint().paintThreshold = uint8_t(engine::Random::Range(0, 255));
        paint().canDrawOnBlack = engine::Random::Range(0, 1) == 1;
        paint().brushMode = engine::Random::Range(0, 1) ? Painting::BrushProperties::Pattern
                                                        : Painting::BrushProperties::Default;
        x = engine::Random::Range(0, w);
        y = engine::Random::Range(0, h);
    }
};

TEST_P(EveryFill, SpanFillMatchesTheQueueSearchByteForByte) {
    for (int round = 0; round < 600; ++round) {
        int x, y;
        RandomSetUp(x, y, round % 3 == 0);
        PaintEngine& e = paint();
        const auto pixels = e.pixels, mask = e.maskPixels, lock = e.lockMaskPixels;

        ReferenceFloodFill::Run(GetParam().kind, x, y, e);
        const auto expectedPixels = e.pixels, expectedLock = e.lockMaskPixels;
        const auto expectedLog = engine::Log::TakeNew();

        e.pixels = pixels, e.maskPixels = mask, e.lockMaskPixels = lock;
        GetParam().fill(x, y, e);
        const auto log = engine::Log::TakeNew();
        ASSERT_EQ(e.pixels, expectedPixels) << "round " << round;
        ASSERT_EQ(e.lockMaskPixels, expectedLock) << "round " << round;
        ASSERT_EQ(log.size(), expectedLog.size());
        for (size_t i = 0; i < log.size(); ++i) ASSERT_EQ(log[i].text, expectedLog[i].text);
    }
}

// Drawn pictures that make a span search go wrong in ways random pixels rarely do. Every picture
// is white with walls, on canvases one pixel either side of the 64-pixel groups the fills work in.
struct Shape {
    const char* name;
    // The colour of pixel (x, y) of a w x h picture.
    Color32 (*colour)(int x, int y, int w, int h);
};

constexpr Color32 kGrey{128, 128, 128, 255};
constexpr uint8_t kShapeThreshold = 20;

const Shape kShapes[] = {
    // A thick ring: the hole inside is white like the outside but cannot be reached from it.
    {"RingWithHole", [](int x, int y, int w, int h) {
         const int dx = x - w / 2, dy = y - h / 2, d2 = dx * dx + dy * dy, r = std::min(w, h) / 3;
         return d2 >= (r - 2) * (r - 2) && d2 <= r * r ? kBlack : kWhite;
     }},
    // Walls on every third row, open at the right and the left end in turn: the region snakes
    // through every row, so the search must turn back into rows it has left.
    {"Serpentine", [](int x, int y, int w, int) {
         if (y % 3 != 2) return kWhite;
         return (y / 3) % 2 == 0 ? (x == w - 1 ? kWhite : kBlack) : (x == 0 ? kWhite : kBlack);
     }},
    // Teeth hanging from the top and rising from the bottom in turn: the search goes down and up.
    {"Comb", [](int x, int y, int, int h) {
         if (x % 4 != 3) return kWhite;
         return (x / 4) % 2 == 0 ? (y < h - 1 ? kBlack : kWhite) : (y > 0 ? kBlack : kWhite);
     }},
    // Diagonal lines of single pixels touching only at their corners: a closed wall to a
    // four-neighbour fill.
    {"DiagonalWalls", [](int x, int y, int, int) { return (x + y) % 7 == 0 ? kBlack : kWhite; }},
    // Grey with bands of one channel just within and just beyond the threshold of the grey, and
    // bands of the paint colour (blue), the lock fills' other colour.
    {"ThresholdBands", [](int x, int y, int, int) {
         const uint8_t within = 128 + kShapeThreshold, beyond = 128 - kShapeThreshold - 1;
         switch ((x / 3 + y / 5) % 6) {
             case 1: return Color32{within, 128, 128, 255};
             case 2: return Color32{128, 128, beyond, 255};
             case 3: return kBlue;
             case 4: return Color32{128, within, 255, 255};
             default: return kGrey;
         }
     }},
    // Walls one pixel inside the border, with gaps: the region runs along all four edges.
    {"AlongTheBorder", [](int x, int y, int w, int h) {
         const bool wall = (x == 1 || y == 1 || x == w - 2 || y == h - 2) && (x + y) % 9 != 0;
         return wall ? kBlack : kWhite;
     }},
};

// The fill from (x, y) on `picture` as canvas and mask, stale lock bytes 7, against the queue search.
void ExpectSameAsQueueSearch(PaintEngine& e, const FillCase& fill, const std::vector<uint8_t>& picture, int w, int h,
                             int x, int y) {
    e.texWidth = w, e.texHeight = h;
    e.paintColor = kBlue;
    e.paintThreshold = kShapeThreshold;
    e.canDrawOnBlack = false;
    e.maskPixels = picture;
    e.pixels = picture;
    e.lockMaskPixels.assign(picture.size(), 7);
    ReferenceFloodFill::Run(fill.kind, x, y, e);
    const auto expectedPixels = e.pixels, expectedLock = e.lockMaskPixels;
    e.pixels = picture;
    e.lockMaskPixels.assign(picture.size(), 7);
    fill.fill(x, y, e);
    ASSERT_EQ(e.pixels, expectedPixels);
    ASSERT_EQ(e.lockMaskPixels, expectedLock);
}

TEST_P(EveryFill, SpanFillMatchesTheQueueSearchOnDrawnShapes) {
    for (const Shape& shape : kShapes)
        for (int w : {63, 64, 65, 129}) {
            const int h = 17;
            const auto picture = Draw(w, h, shape.colour);
            const int starts[][2] = {{0, 0}, {w - 1, h - 1}, {w / 2, h / 2}, {w - 1, 0}, {3, h - 1}};
            for (const auto& start : starts) {
                SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(w) + " wide from " +
                             std::to_string(start[0]) + ", " + std::to_string(start[1]));
                ExpectSameAsQueueSearch(paint(), GetParam(), picture, w, h, start[0], start[1]);
            }
        }
}

// Canvas buffers of a few MiB, which the fills move onto large memory pages: the same bytes as the
// queue search on the first fill and again on the buffers already moved.
TEST_P(EveryFill, LargeCanvasMatchesTheQueueSearch) {
    const int w = 1024, h = 640;  // 2.5 MiB a buffer: a whole 2 MiB block inside each
    const auto picture = Draw(w, h, kShapes[0].colour);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("fill " + std::to_string(pass + 1));
        ExpectSameAsQueueSearch(paint(), GetParam(), picture, w, h, 5, 5);
    }
}

TEST_P(EveryFill, OpaqueBlackStartWithoutDrawingOnBlackChangesNothing) {
    DrawCross();
    paint().maskPixels = paint().pixels;
    paint().canDrawOnBlack = false;
    LockAll(1);
    const auto before = paint().pixels, lock = paint().lockMaskPixels;
    GetParam().fill(8, 3, paint());
    if (GetParam().kind == Kind::FloodFillMaskOnly) return;  // that one stops on a transparent start instead
    EXPECT_EQ(paint().lockMaskPixels, lock);
    EXPECT_EQ(paint().pixels, before);
}

TEST_P(EveryFill, IsolatedStartIsNeitherPaintedNorMarked) {
    MakeCanvas(5, 5, kBlack);
    Set(2, 2, kWhite);
    paint().maskPixels = paint().pixels;
    paint().paintThreshold = 128;
    paint().paintColor = {10, 200, 10, 255};
    GetParam().fill(2, 2, paint());
    EXPECT_EQ(At(2, 2), kWhite);
    EXPECT_EQ(CountLocked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fills, EveryFill, testing::ValuesIn(kFills),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(FloodFills, FillStopsAtBlackLinesAndDoesNotLeakThroughDiagonalGaps) {
    DrawCross();
    // A diagonal line of single black pixels across the bottom-left square: (0, 7), (1, 6) ...
    // (7, 0). Its pixels touch only at their corners, so the triangle below it is closed to a
    // fill that steps to the four side neighbours, and open through every corner to one that
    // also steps diagonally.
    for (int i = 0; i < 8; ++i) Set(i, 7 - i, kBlack);
    paint().paintColor = kBlue;
    FloodFillTools::FloodFill(1, 1, paint());
    EXPECT_EQ(CountNot(kWhite) - 31 - 8, 28);  // x + y < 7; the cross has 31 pixels, the line 8
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(6, 0), kBlue);
    EXPECT_EQ(At(1, 7), kWhite);  // just past the line
    EXPECT_EQ(At(7, 7), kWhite);
    EXPECT_EQ(At(9, 2), kWhite);
    EXPECT_EQ(At(8, 2), kBlack);
}

TEST_F(FloodFills, FillOnThePaintColorChangesNothingInEveryBrushMode) {
    MakeCanvas(16, 16, kBlue);
    paint().paintColor = kBlue;
    for (auto mode : {Painting::BrushProperties::Clear, Painting::BrushProperties::Default,
                      Painting::BrushProperties::Simple, Painting::BrushProperties::Pattern}) {
        paint().brushMode = mode;
        FloodFillTools::FloodFill(3, 3, paint());
        EXPECT_EQ(CountNot(kBlue), 0);
    }
}

TEST_F(FloodFills, ThresholdFillTakesEveryConnectedPixelWithinTheThresholdAndLocksIt) {
    Set(0, 0, {127, 127, 127, 255});
    Set(1, 0, {126, 255, 255, 255});  // one channel too far
    for (int i = 0; i < 16; ++i) Set(i, 10, {127, 200, 255, 255});
    paint().paintColor = kRed;
    FloodFillTools::FloodFillWithTreshold(5, 5, paint());
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(1, 0), (Color32{126, 255, 255, 255}));
    EXPECT_EQ(At(3, 10), kRed);
    EXPECT_EQ(CountLocked(), 255);
    EXPECT_EQ(paint().lockMaskPixels[(0 * 16 + 1) * 4], 0);
}

TEST_F(FloodFills, AutomaticMaskStopsAtDarkPixelsWhateverTheAreaHeld) {
    for (int y = 0; y < 16; ++y) Set(6, y, {127, 127, 127, 255});  // dark wall
    Set(2, 2, {0, 0, 200, 255});                                   // light enough: one channel >= 128
    Set(3, 3, {255, 0, 0, 10});
    paint().paintColor = kRed;
    FloodFillTools::FloodFillAutoMaskWithThreshold(1, 1, paint());
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(3, 3), (Color32{255, 0, 0, 10}));  // already the paint colour's R, G, B: a wall
    EXPECT_EQ(At(5, 9), kRed);
    EXPECT_EQ(At(7, 9), kWhite);
}

TEST_F(FloodFills, LockAreaMarksPixelsMatchingStartOrPaintChannelByChannel) {
    MakeCanvas(4, 1, kRed);
    Set(1, 0, {255, 0, 255, 255});  // purple: R of red, B of blue
    Set(2, 0, {0, 255, 0, 255});    // green: matches neither in G
    paint().paintColor = kBlue;
    FloodFillTools::LockAreaFill(0, 0, paint());
    EXPECT_EQ(paint().lockMaskPixels[0], 1);
    EXPECT_EQ(paint().lockMaskPixels[4], 1);
    EXPECT_EQ(paint().lockMaskPixels[8], 0);
    EXPECT_EQ(paint().lockMaskPixels[12], 0);
    EXPECT_EQ(CountNot(kRed), 2);  // the canvas is untouched
}

TEST_F(FloodFills, StrokeAfterLockAreaFillPaintsOnlyInsideTheRegion) {
    DrawCross();
    paint().paintColor = kBlue;
    FloodFillTools::LockAreaFill(3, 3, paint());
    paint().useLockArea = true;
    paint().useAdditiveColors = false;
    paint().brushSize = 20;
    Painting::Tools::VectorBrushesTools::DrawCircle(7, 7, paint());
    EXPECT_EQ(CountNot(kWhite), 31 + 64);  // the cross and the square
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(9, 9), kWhite);
}

TEST_F(FloodFills, StartOnTheFarEdgeFillsFromTheLastPixel) {
    paint().paintColor = kBlue;
    FloodFillTools::FloodFill(16, 16, paint());
    EXPECT_EQ(CountNot(kBlue), 0);
}

TEST_F(FloodFills, MaskFillWithoutAMaskOfTheCanvasSizeWarnsAndFillsNothing) {
    paint().maskPixels.assign(8, 255);
    FloodFillTools::FloodFillMaskOnly(2, 2, paint());
    EXPECT_EQ(CountNot(kWhite), 0);
    EXPECT_TRUE(engine::Log::Contains("mask image does not cover the canvas"));
}

}  // namespace
}  // namespace paint_tests
