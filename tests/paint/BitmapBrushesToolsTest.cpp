/*
 * Checks which canvas pixels are changed by custom brush stamps, stamped lines, line spans and
 * pattern circles, and to what colour. The fixtures fill the brush and tile bytes by hand on a
 * white canvas; a test then draws and reads pixels back with At, or counts the changed ones with
 * CountNot. The draw calls take brush, tile, mode and blend settings from the one paint object, so
 * a test must set these before it draws.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/Texture2D.h"
#include "game/paint/BitmapBrushesTools.h"
#include "tests/paint/CanvasFixture.h"

namespace paint_tests {
namespace {

using Painting::BrushProperties;
using Painting::Tools::BitmapBrushesTools;

// Blending is off and the paint is blue, so a pixel drawn in the paint colour is exactly kBlue
// unless a test turns blending on.
class BitmapBrushes : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        MakeCanvas(64, 64);
        paint().useAdditiveColors = false;
        paint().paintColor = kBlue;
    }
    // A brush of one colour; pixels outside `visible` get alpha 0.
    void UseBrush(int w, int h, Color32 color, const std::function<bool(int, int)>& visible) {
        // The size fields and the bytes must agree, four bytes to a pixel; one test below breaks
        // this on purpose. The customBrush image is not set here, and the stamp lines take their
        // spacing from it, so tests of those lines set it themselves.
        paint().customBrushWidth = w;
        paint().customBrushHeight = h;
        paint().customBrushBytes.assign(size_t(w) * h * 4, 0);
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k) {
                Color32 c = color;
                // Only the alpha is cleared. The colour bytes stay, so a draw that ignored alpha
                // would show up.
                if (!visible(k, j)) c.a = 0;
                SetIn(paint().customBrushBytes, w, k, j, c);
            }
    }
    // A square tile of one colour, so the order of its pixels does not matter. The brush mode is
    // left as it is.
    void UseTile(int n, Color32 color) {
        paint().customPatternWidth = n;
        paint().customPatternHeight = n;
        paint().patternBrushBytes.assign(size_t(n) * n * 4, 0);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) SetIn(paint().patternBrushBytes, n, x, y, color);
    }
};

// Pattern mode with a 2 x 2 tile whose red byte numbers its pixels column by column: 1 at (0, 0),
// 2 at (0, 1), 3 at (1, 0), 4 at (1, 1).
class PatternBrushes : public BitmapBrushes {
protected:
    void UseNumberedTile() {
        paint().brushMode = BrushProperties::Pattern;
        paint().customPatternWidth = 2;
        paint().customPatternHeight = 2;
        // Pixel (x, y) starts at byte (x * 2 + y) * 4: (0, 1) is at byte 4 with red 2, and (1, 0)
        // at byte 8 with red 3.
        paint().patternBrushBytes = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};
    }
};

class EveryBrushMode : public BitmapBrushes, public testing::WithParamInterface<BrushProperties> {};

TEST_P(EveryBrushMode, OnlyVisibleBrushPixelsArePainted) {
    // Only the middle pixel is visible. A 3 x 3 stamp at (20, 20) covers 19 to 21 each way, so
    // that pixel lands on (20, 20). The brush, tile, clear and paint colours all differ from
    // white, so the count works in every mode.
    UseBrush(3, 3, {9, 9, 9, 255}, [](int k, int j) { return k == 1 && j == 1; });
    UseTile(4, {1, 2, 3, 255});
    paint().clearColor = {5, 5, 5, 255};
    paint().brushMode = GetParam();
    BitmapBrushesTools::DrawCustomBrush2(20, 20, paint());
    EXPECT_EQ(CountNot(kWhite), 1);
    EXPECT_NE(At(20, 20), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryBrushMode,
                         testing::Values(BrushProperties::Clear, BrushProperties::Default, BrushProperties::Simple,
                                         BrushProperties::Pattern));

struct BlendCase {
    BrushProperties mode;
    bool additive;
    bool brushAlpha;
    float strength;
    Color32 expected;
};

class BrushColours : public BitmapBrushes, public testing::WithParamInterface<BlendCase> {};

TEST_P(BrushColours, ColourTheCanvasByModeAndBlend) {
    UseBrush(2, 2, {10, 20, 30, 128}, [](int, int) { return true; });
    paint().clearColor = {200, 100, 50, 255};
    paint().brushMode = GetParam().mode;
    paint().useAdditiveColors = GetParam().additive;
    paint().useCustomBrushAlpha = GetParam().brushAlpha;
    paint().brushAlphaStrength = GetParam().strength;
    // A 2 x 2 stamp at (10, 10) covers 9 and 10 each way: an even brush reaches one pixel further
    // to the lower side. Hence the two corners read below and the count of 4.
    BitmapBrushesTools::DrawCustomBrush2(10, 10, paint());
    EXPECT_EQ(At(10, 10), GetParam().expected);
    EXPECT_EQ(At(9, 9), GetParam().expected);
    EXPECT_EQ(CountNot(kWhite), 4);
}

// Blue over white: with the brush's own alpha, red becomes 255 * (1 - 128 / 255) = 127, and the
// strength of 0.1 has no say. With that alpha off, the strength of 0.5 gives 127.5, which is cut
// to 127. Without blending the colour is written as it is, and Simple writes the brush pixel with
// its alpha of 128.
INSTANTIATE_TEST_SUITE_P(
    Blends, BrushColours,
    testing::Values(BlendCase{BrushProperties::Simple, false, true, 0.5f, {10, 20, 30, 128}},
                    BlendCase{BrushProperties::Default, true, true, 0.1f, {127, 127, 255, 255}},
                    BlendCase{BrushProperties::Default, true, false, 0.5f, {127, 127, 255, 255}},
                    BlendCase{BrushProperties::Clear, false, false, 0.5f, {200, 100, 50, 255}},
                    BlendCase{BrushProperties::Default, false, true, 0.5f, {0, 0, 255, 255}}));

TEST_F(BitmapBrushes, BlackOutlineSurvivesAStampAcrossIt) {
    for (int y = 0; y < 64; ++y) Set(20, y, kBlack);
    UseBrush(9, 9, {0, 0, 0, 255}, [](int, int) { return true; });
    paint().canDrawOnBlack = false;
    BitmapBrushesTools::DrawCustomBrush2(20, 20, paint());
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(19, 20), kBlue);
    // The outline's 64 pixels stay black, and the stamp adds its 81 pixels less the 9 that lie on
    // the outline.
    EXPECT_EQ(CountNot(kWhite), 64 + 72);
}

TEST_F(BitmapBrushes, BrushFieldsLargerThanTheImageSkipTheMissingPixels) {
    // The fields set below ask for 8 * 8 * 4 = 256 bytes while the array holds 16, so the draw has
    // to stop at the end of the array.
    UseBrush(2, 2, {9, 9, 9, 255}, [](int, int) { return true; });
    paint().customBrushWidth = 8;
    paint().customBrushHeight = 8;
    BitmapBrushesTools::DrawCustomBrush2(30, 30, paint());
    EXPECT_EQ(CountNot(kWhite), 4);  // 16 bytes of brush: the first four pixels of the 8-wide rows
}

TEST_F(PatternBrushes, IsAnchoredToTheCanvasForEvenSizes) {
    UseBrush(4, 4, {0, 0, 0, 255}, [](int, int) { return true; });
    UseNumberedTile();
    // The canvas position picks the tile pixel: (10, 11) gives (10 mod 2, 11 mod 2) = (0, 1),
    // whose red is 2.
    BitmapBrushesTools::DrawCustomBrush2(10, 10, paint());
    EXPECT_EQ(At(10, 10).r, 1);  // tile (0, 0)
    EXPECT_EQ(At(10, 11).r, 2);  // tile (0, 1)
    EXPECT_EQ(At(11, 10).r, 3);  // tile (1, 0)
}

TEST_F(PatternBrushes, OfOddSizePaintWholeTilePixelsHalfAPixelToTheLowerLeft) {
    UseBrush(3, 3, {0, 0, 0, 255}, [](int, int) { return true; });
    UseNumberedTile();
    BitmapBrushesTools::DrawCustomBrush2(10, 10, paint());
    // Brush pixel (k, j) lies at (8.5 + k, 8.5 + j): tile pixel ((8 + k) mod 2, (8 + j) mod 2).
    EXPECT_EQ(At(9, 9), (Color32{1, 0, 0, 255}));
    // Here k is 1 and j is 0: (9 mod 2, 8 mod 2) is tile pixel (1, 0), whose red is 3.
    EXPECT_EQ(At(10, 9), (Color32{3, 0, 0, 255}));
    EXPECT_EQ(At(9, 10), (Color32{2, 0, 0, 255}));
    EXPECT_EQ(At(10, 10), (Color32{4, 0, 0, 255}));
}

TEST_F(BitmapBrushes, StampLineSpacesStampsByTheBrushWidthAndStopsShortOfTheEnd) {
    MakeCanvas(320, 4);
    UseBrush(1, 1, {0, 0, 0, 255}, [](int, int) { return true; });
    // The image's width sets the spacing, while the 1 x 1 brush bytes make each stamp a single
    // pixel, so the painted columns are the stamp positions. A width of 64 puts 65 between stamps:
    // 64, 129, 194. The next would be 259, which stays white although the line runs to 300.
    paint().customBrush = std::make_shared<engine::Texture2D>(64, 1);
    BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {300, 0}, paint());
    std::vector<int> stamps;
    for (int x = 0; x < 320; ++x)
        if (At(x, 0) != kWhite) stamps.push_back(x);
    EXPECT_EQ(stamps, (std::vector<int>{64, 129, 194}));
}

// The brush bytes are there, but without the image there is no width to space the stamps by.
TEST_F(BitmapBrushes, StampLineWithoutABrushImageDrawsNothing) {
    UseBrush(1, 1, {0, 0, 0, 255}, [](int, int) { return true; });
    BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {60, 0}, paint());
    EXPECT_EQ(CountNot(kWhite), 0);
}

TEST_F(BitmapBrushes, LineBrushWritesPerpendicularSpansBetweenTheEnds) {
    paint().useAdditiveColors = true;  // line spans never blend
    BitmapBrushesTools::DrawLineBrush({10, 10}, {20, 10}, 4, false, {}, paint());
    // The end points get no span, which leaves x from 11 to 19. A width of 4 reaches from 2 below
    // the line to 1 above it, y from 8 to 11.
    EXPECT_EQ(CountNot(kWhite), 9 * 4);
    for (int x = 11; x <= 19; ++x)
        for (int y = 8; y <= 11; ++y) EXPECT_EQ(At(x, y), kBlue) << x << "," << y;
    // On an upright line the spans lie along x: a width of 3 around x = 30 covers 29 to 31, and
    // again the ends at y = 10 and y = 40 stay white.
    BitmapBrushesTools::DrawLineBrush({30, 10}, {30, 40}, 3, false, {}, paint());
    EXPECT_EQ(At(29, 11), kBlue);
    EXPECT_EQ(At(31, 39), kBlue);
    EXPECT_EQ(At(30, 10), kWhite);
    EXPECT_EQ(At(30, 40), kWhite);
}

TEST_F(BitmapBrushes, LinesFromFarOffDrawOnlyTheirPartOverTheCanvas) {
    // The line is 2e12 pixels long, so it has to be cut to the canvas before it is walked; a step
    // for each pixel would take far too long.
    BitmapBrushesTools::DrawLineBrush({-1e12f, 10}, {1e12f, 10}, 4, false, {}, paint());
    EXPECT_EQ(CountNot(kWhite), 64 * 4);
    for (int x = 0; x < 64; ++x) EXPECT_TRUE(At(x, 8) == kBlue && At(x, 11) == kBlue) << x;
    // A line with an end that is not a number draws nothing, so the count stays as it was.
    BitmapBrushesTools::DrawLineBrush({std::numeric_limits<float>::quiet_NaN(), 30}, {20, 30}, 4, false, {}, paint());
    EXPECT_EQ(CountNot(kWhite), 64 * 4);

    // 325000000 is a multiple of 65: the stamps fall where they fall on the line from (0, 0).
    MakeCanvas(320, 4);
    UseBrush(1, 1, {0, 0, 0, 255}, [](int, int) { return true; });
    paint().customBrush = std::make_shared<engine::Texture2D>(64, 1);
    BitmapBrushesTools::DrawStampLineWithBrush({-325000000.0f, 0}, {300, 0}, paint());
    std::vector<int> stamps;
    for (int x = 0; x < 320; ++x)
        if (At(x, 0) != kWhite) stamps.push_back(x);
    EXPECT_EQ(stamps, (std::vector<int>{64, 129, 194}));
    paint().brushSize = 1;  // a stamp on every point
    // The end lies far beyond the range of int, and still each of the 320 columns must get its
    // stamp.
    BitmapBrushesTools::DrawLineWithBrush({0, 2}, {1e20f, 2}, paint());
    for (int x = 0; x < 320; ++x) EXPECT_EQ(At(x, 2), kBlue) << x;
}

struct FarStampCase {
    int x, y;
    int painted;
};

class FarOffBrushStamps : public BitmapBrushes, public testing::WithParamInterface<FarStampCase> {};

TEST_P(FarOffBrushStamps, DrawOnlyWhatReachesTheCanvas) {
    UseBrush(5, 5, kRed, [](int, int) { return true; });
    BitmapBrushesTools::DrawCustomBrush2(GetParam().x, GetParam().y, paint());
    EXPECT_EQ(CountNot(kWhite), GetParam().painted);
}

constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();

// A 5 x 5 stamp reaches 2 pixels each way. At x = -2 it covers -4 to 0, so one column of 5 is on
// the canvas; at x = 65 it covers 63 to 67, again one column. At (-2, -2) only the corner pixel is
// left. For the extreme centres, adding or taking away 2 would overflow an int, and nothing may be
// drawn.
INSTANTIATE_TEST_SUITE_P(Centres, FarOffBrushStamps,
                         testing::Values(FarStampCase{kLeast, kLeast, 0}, FarStampCase{kMost, kMost, 0},
                                         FarStampCase{kLeast, 10, 0}, FarStampCase{10, kMost, 0},
                                         FarStampCase{-2, 10, 5}, FarStampCase{65, 10, 5},
                                         FarStampCase{-2, -2, 1}, FarStampCase{32, 32, 25}));

TEST_F(BitmapBrushes, PatternCircleReadsTheGivenTileWithinTheCurrentPatternSize) {
    // This sets the tile size of 2 x 2 that the circle goes by; its colour 7 must not appear, as
    // the pixels come from the tile passed in.
    UseTile(2, {7, 7, 7, 255});
    std::vector<uint8_t> edge(16, 0);
    for (size_t i = 0; i < 16; i += 4) edge[i] = 50, edge[i + 3] = 255;
    paint().brushSize = 1;
    BitmapBrushesTools::DrawPatternCircle(5, 5, edge, 3, paint());
    EXPECT_EQ(At(5, 5), (Color32{50, 0, 0, 255}));
    EXPECT_EQ(CountNot(kWhite), 25);  // radius 3: offsets -2 .. 2 each way (2² + 2² < 9)
    // The source holds one pixel where the tile size calls for four. (40, 40) falls on tile pixel
    // (0, 0), the one that is there.
    BitmapBrushesTools::DrawPatternCircle(40, 40, std::vector<uint8_t>(4, 9), 3, paint());  // a smaller source
    EXPECT_EQ(At(40, 40), (Color32{9, 9, 9, 9}));
}

}  // namespace
}  // namespace paint_tests
