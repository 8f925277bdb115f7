/*
 * Checks the paint engine at two levels. Set-up calls and byte conversions are made directly on an
 * engine without running frames, while strokes go from headless pointer or touch input through
 * frames to the canvas bytes, the uploaded texture, the log and the undo steps. The frame-driven
 * tests share a 64 x 64 canvas on a 4 x 4 quad seen by one camera, so 16 pixels make a world unit.
 * They run a frame after a pointer change so that the engine can sample that position before the
 * next one replaces it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/paint/PaintUndoManager.h"
#include "game/paint/VectorBrushesTools.h"
#include "tests/paint/CanvasFixture.h"

namespace paint_tests {
namespace {

using engine::Color;
using engine::Texture2D;
using Painting::PaintEngine;

// The default float format lets channels such as 0.999 or -0.2 reach the code being tested as they
// are; a byte format would already have rounded or clamped them. A size of 0 x 0 gives a texture
// without pixels.
std::shared_ptr<Texture2D> Filled(int w, int h, Color c, engine::TextureFormat format = engine::TextureFormat::RGBAFloat) {
    auto texture = std::make_shared<Texture2D>(w, h, format);
    texture->SetPixels(std::vector<Color>(size_t(w) * h, c));
    return texture;
}

// The canvas set-up without frames.
class CanvasSetUp : public CanvasFixture {};

TEST_F(CanvasSetUp, DrawingTextureGivesFourBytesPerPixelRowsFromTheBottom) {
    paint().SetDrawingTexture(Filled(512, 512, {1, 1, 1, 0}));
    // 512 * 512 pixels of four bytes each are 1048576 bytes.
    ASSERT_EQ(paint().pixels.size(), 1048576u);
    EXPECT_EQ(CountNot({255, 255, 255, 0}), 0);
    EXPECT_EQ(paint().tex->width(), 512);
    auto picture = Filled(2, 2, {0, 0, 0, 1}, engine::TextureFormat::RGBA32);
    picture->SetPixel(1, 0, {1, 0, 0, 1});  // x 1 of the bottom row
    paint().SetDrawingTexture(picture);
    EXPECT_EQ(At(1, 0), kRed);
    // Pixel (1, 0) begins at byte 4 because the bottom row is stored first. With the top row
    // first, the red pixel would begin at byte (1 * 2 + 1) * 4 = 12.
    EXPECT_EQ(paint().pixels[4], 255);
}

TEST_F(CanvasSetUp, EmptyDrawingTextureGivesAnEmptyCanvasThatTakesEveryOperation) {
    paint().SetDrawingTexture(Filled(0, 0, {1, 1, 1, 1}));
    EXPECT_TRUE(paint().pixels.empty());
    paint().ClearImage();
    paint().brushSize = 3;
    // Both ends lie off the canvas and the brush has a size, so the line drawing has pixels to
    // reject and no buffer to write to.
    Painting::Tools::VectorBrushesTools::DrawLine({-5, 0}, {5, 0}, paint());
    EXPECT_TRUE(paint().pixels.empty());
    EXPECT_FALSE(engine::Log::Contains("LoadRawTextureData"));
}

// Every byte of every format read back as the colours truncated say, the byte textures' quick
// path included; a texture the CPU side cannot read gives transparent black and says so.
struct ReadCase {
    const char* name;
    engine::TextureFormat format;
    bool readable;
};

class ReadingPictures : public CanvasFixture, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingPictures, BytesAreTheColoursTruncated) {
    Texture2D picture(256, 2, GetParam().format);
    std::vector<Color32> colours(512);
    // Over the 512 pixels each channel takes all 256 byte values, in a different order, so swapped
    // channels show up. Pixel 300, for example, gets red 44, green 255 - 44 = 211, blue 2100 mod
    // 256 = 52 and alpha 150.
    for (int i = 0; i < 512; ++i) colours[i] = {uint8_t(i), uint8_t(255 - i % 256), uint8_t(i * 7), uint8_t(i / 2)};
    picture.SetPixels32(colours);
    // Switched after the pixels are in, so an unreadable picture does hold colours and the zeros
    // expected for it cannot come from an empty texture.
    picture.isReadable = GetParam().readable;
    std::vector<uint8_t> expected(512 * 4, 0);
    if (GetParam().readable)
        for (int i = 0; i < 512; ++i) {
            const Color c = picture.GetPixels()[i];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // The clamp comes first because converting a float outside the byte range to uint8_t
            // is undefined. The cast then drops the fraction: 0.999 * 255 = 254.745 becomes 254.
            for (int k = 0; k < 4; ++k) expected[i * 4 + k] = static_cast<uint8_t>(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f);
        }
    EXPECT_EQ(PaintEngine::ReadTextureBytes(picture), expected);
    // Starts with the wrong size and non-zero bytes, so the overload that fills a caller's buffer
    // has to resize it and overwrite what it held.
    std::vector<uint8_t> reused(3, 9);
    PaintEngine::ReadTextureBytes(picture, reused);
    EXPECT_EQ(reused, expected);
    EXPECT_EQ(engine::Log::Contains("is not readable"), !GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadingPictures,
                         testing::Values(ReadCase{"RGBA32", engine::TextureFormat::RGBA32, true},
                                         ReadCase{"ARGB32", engine::TextureFormat::ARGB32, true},
                                         ReadCase{"RGBAFloat", engine::TextureFormat::RGBAFloat, true},
                                         ReadCase{"UnreadableRGBA32", engine::TextureFormat::RGBA32, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
    float channel;
    uint8_t read;   // from an image: truncation
    uint8_t brush;  // through a brush set-up: nearest
};

class Conversions : public CanvasFixture, public testing::WithParamInterface<ConversionCase> {};

// Sends one channel value down both paths. 0.5 * 255 = 127.5 is read from a picture as 127 but
// becomes 128 in a brush colour. Values outside 0 to 1 end at 0 or 255 on both paths.
TEST_P(Conversions, ImagesTruncateAndBrushesRound) {
    paint().SetDrawingTexture(Filled(1, 1, {GetParam().channel, 0, 0, 1}));
    EXPECT_EQ(paint().pixels[0], GetParam().read);
    paint().SetFloodFIllBrush({GetParam().channel, 0, 0, 1}, false);
    EXPECT_EQ(paint().paintColor.r, GetParam().brush);
}

INSTANTIATE_TEST_SUITE_P(Channels, Conversions,
                         testing::Values(ConversionCase{0.999f, 254, 255}, ConversionCase{0.5f, 127, 128},
                                         ConversionCase{1.0f, 255, 255}, ConversionCase{1.5f, 255, 255},
                                         ConversionCase{-0.2f, 0, 0}));

TEST_F(CanvasSetUp, VectorBrushSetUpSwapsWidthAndHeightAndPicksTheMode) {
    paint().SetVectorBrush(Painting::VectorBrush::Rectangular, 32, 128, {0, 1, 0, 1}, nullptr, false, false, false,
                           false);
    // The first size, 32, becomes the brush size and also the custom height, while the second,
    // 128, becomes the custom width.
    EXPECT_EQ(paint().brushSize, 32);
    EXPECT_EQ(paint().customBrushWidth, 128);
    EXPECT_EQ(paint().customBrushHeight, 32);
    EXPECT_EQ(paint().drawMode, Painting::DrawMode::Default);
    EXPECT_EQ(paint().paintColor, (Color32{0, 255, 0, 255}));
    // With a pattern picture the colour argument is left unused: red is passed here, yet the paint
    // colour stays the green of the first call. The picture also switches both the drawing mode
    // and the brush mode to Pattern.
    paint().SetVectorBrush(Painting::VectorBrush::Circle, 50, 50, {1, 0, 0, 1}, Filled(4, 4, {0, 0, 1, 1}), false,
                           false, false, false);
    EXPECT_EQ(paint().paintColor, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(paint().drawMode, Painting::DrawMode::Pattern);
    EXPECT_EQ(paint().brushMode, Painting::BrushProperties::Pattern);
    EXPECT_EQ(paint().patternBrushBytes.size(), 64u);
}

TEST_F(CanvasSetUp, BitmapBrushKeepsTheDrawingMode) {
    paint().drawMode = Painting::DrawMode::Stamp;
    paint().SetBitmapBrush(Filled(3, 5, {1, 1, 1, 1}), Painting::BrushProperties::Simple, false, true,
                           {0, 0, 1, 1}, true, false, nullptr);
    EXPECT_EQ(paint().drawMode, Painting::DrawMode::Stamp);
    EXPECT_EQ(paint().customBrushWidth, 3);
    // Integer division: half of 3 is 1. The 3 x 5 picture takes 15 * 4 = 60 bytes.
    EXPECT_EQ(paint().customBrushWidthHalf, 1);
    EXPECT_EQ(paint().customBrushBytes.size(), 60u);
    EXPECT_TRUE(paint().useThreshold);
}

TEST_F(CanvasSetUp, PatternTilesAreStoredColumnByColumnAndNonSquareOnesCutToASquare) {
    // Three wide and two high, so the shorter side decides the square: 2 x 2 pixels, 16 bytes.
    auto tile = Filled(3, 2, {0, 0, 0, 1}, engine::TextureFormat::RGBA32);
    tile->SetPixel(1, 0, {1, 0, 0, 1});
    paint().ReadCurrentCustomPattern(tile);
    EXPECT_EQ(paint().customPatternWidth, 2);
    EXPECT_EQ(paint().customPatternHeight, 2);
    ASSERT_EQ(paint().patternBrushBytes.size(), 16u);
    // The column comes first in the index: pixel (1, 0) is at (1 * 2 + 0) * 4 = 8. Stored row by
    // row it would be at 4, which is why the marked pixel is off the diagonal.
    EXPECT_EQ(paint().patternBrushBytes[(1 * 2 + 0) * 4], 255);  // tile pixel (1, 0)
    EXPECT_TRUE(engine::Log::Contains("not square"));
}

struct ThresholdCase {
    uint8_t threshold, a, b;
    bool equal;
};

class Threshold : public CanvasFixture, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(Threshold, ComparesTheAbsoluteDifference) {
    paint().paintThreshold = GetParam().threshold;
    EXPECT_EQ(paint().CompareThreshold(GetParam().a, GetParam().b), GetParam().equal);
}

// The limit itself still counts as equal: 128 apart passes, 129 does not. Pairs come in both
// orders, 138 against 10 and 10 against 139, because a difference kept in an unsigned byte would
// wrap. Threshold 0 accepts identical values only.
INSTANTIATE_TEST_SUITE_P(Pairs, Threshold,
                         testing::Values(ThresholdCase{128, 0, 128, true}, ThresholdCase{128, 0, 129, false},
                                         ThresholdCase{128, 138, 10, true}, ThresholdCase{128, 10, 139, false},
                                         ThresholdCase{0, 7, 7, true}, ThresholdCase{0, 7, 8, false}));

// A 4 x 4 world-unit canvas quad in front of the main camera, driven by headless input.
class Painting_ : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input_ = &engine::Input::UseHeadless();
        engine::GameObject& cameraObject = Make("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(4, 4);
        canvas.AddComponent<engine::MeshRenderer>().sharedMaterial = std::make_shared<engine::Material>("Canvas");
        canvas.AddComponent<engine::MeshCollider>();
        paint_ = &canvas.AddComponent<PaintEngine>();
        // 64 pixels across the 4 unit quad give the 16 pixels per unit that the pixel-to-screen
        // helper relies on; changing either size breaks its formula and the offsets in the tests.
        paint_->tex = std::make_shared<Texture2D>(64, 64);
        paint_->paintLayerMask = 1;
        paint_->drawEnabled = true;
        paint_->drawMode = Painting::DrawMode::Default;
        paint_->brushMode = Painting::BrushProperties::Default;
        paint_->useAdditiveColors = false;
        paint_->brushSize = 4;
        // Runs once the engine is fully configured but before its first frame, so a derived
        // fixture can use paint() here and have its components in place for start-up.
        BeforeStart();
        Frames(1);  // start-up
    }
    virtual void BeforeStart() {}
    PaintEngine& paint() { return *paint_; }
    engine::HeadlessInput& input() { return *input_; }
    // The screen point over canvas pixel (x, y) (16 pixels per world unit).
    engine::Vec2 Over(float x, float y) {
        // The extra 1/32 is half a pixel, which aims at the pixel's centre and not at the border
        // between two. x = 10 gives 10 / 16 - 2 + 1 / 32 = -1.34375. Coordinates off the canvas
        // work too: x = -40 gives about -4.47, well left of the quad's edge at -2.
        engine::Vec3 s = camera_->WorldToScreenPoint({x / 16 - 2 + 1.0f / 32, y / 16 - 2 + 1.0f / 32, 0});
        return {s.x, s.y};
    }
    Color32 At(int x, int y) {
        size_t i = (size_t(y) * 64 + x) * 4;
        return {paint_->pixels[i], paint_->pixels[i + 1], paint_->pixels[i + 2], paint_->pixels[i + 3]};
    }
    // Counts whatever is not opaque white, so it is zero on a cleared canvas and blind to strokes
    // in white.
    int Painted() {
        int count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) count += At(x, y) == kWhite ? 0 : 1;
        return count;
    }

private:
    engine::HeadlessInput* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
    PaintEngine* paint_ = nullptr;
};

TEST_F(Painting_, StartUpClearsTheCanvasAndShowsItThroughTheMaterial) {
    EXPECT_EQ(paint().texWidth, 64);
    EXPECT_EQ(Painted(), 0);
    auto* material = paint().gameObject().GetComponent<engine::MeshRenderer>()->material();
    // The material must hold the same texture object the engine paints to, or later uploads would
    // not be seen.
    EXPECT_EQ(material->GetTexture("_MainTex"), paint().tex);
    EXPECT_EQ(paint().tex->filterMode, engine::FilterMode::Point);
}

TEST_F(Painting_, NothingHappensWhileDrawingIsOff) {
    paint().drawEnabled = false;
    // The texture's version shows whether anything was written to it, which the canvas bytes alone
    // cannot tell: uploading unchanged pixels would leave them equal.
    uint64_t version = paint().tex->version();
    input().PointerDown(Over(10, 10));
    Frames(3);
    EXPECT_EQ(Painted(), 0);
    EXPECT_EQ(paint().tex->version(), version);
}

TEST_F(Painting_, UnmovedHoldDrawsOnceUnlessColoursAdd) {
    input().PointerDown(Over(10, 10));
    Frames(1);
    EXPECT_EQ(At(10, 10), kRed);
    uint64_t version = paint().tex->version();
    Frames(3);
    EXPECT_EQ(paint().tex->version(), version);  // nothing drawn, nothing uploaded

    paint().useAdditiveColors = true;
    paint().paintColor = {0, 0, 0, 255};
    Frames(2);
    // 63 fits two halvings of red 255 with the fraction dropped, 127 and then 63. The unmoved hold
    // therefore drew in both frames, where without adding colours it drew once.
    EXPECT_EQ(At(10, 10), (Color32{63, 0, 0, 255}));
}

TEST_F(Painting_, FastDragJoinsWithALineOnlyOnATouchScreen) {
    input().PointerDown(Over(5, 30));
    Frames(1);
    input().PointerMove(Over(50, 30));
    Frames(1);
    // Column 27 lies between the two dots: with radius 4 they reach no further than about 9 from
    // the left and 46 from the right, so only a joining line could colour it.
    EXPECT_EQ(At(27, 30), kWhite);  // a mouse draws no joining line

    input().PointerUp(Over(50, 30));
    Frames(2);
    // The touch half uses another colour and row 40, ten rows up, so nothing left by the mouse
    // half can satisfy its check.
    paint().paintColor = kBlue;
    input().TouchBegin(0, Over(5, 40));
    Frames(1);
    input().TouchMove(0, Over(50, 40));
    Frames(1);
    EXPECT_EQ(At(27, 40), kBlue);
}

TEST_F(Painting_, LeavingTheCanvasAndComingBackDrawsNoLineAcrossTheGap) {
    input().TouchBegin(0, Over(5, 20));
    Frames(1);
    // Off the canvas to the left, so the stroke has no canvas position in this frame.
    input().TouchMove(0, Over(-40, 20));
    Frames(1);
    input().TouchMove(0, Over(50, 20));  // back on the canvas: the stroke restarts here
    Frames(1);
    input().TouchMove(0, Over(52, 20));
    Frames(1);
    // A line from the last point before the gap, x 5, to the return point, x 50, would run through
    // column 27.
    EXPECT_EQ(At(27, 20), kWhite);
    EXPECT_EQ(At(52, 20), kRed);
}

TEST_F(Painting_, OneStrokeIsOneUndoStepWithEverySampledPosition) {
    auto& undo = paint().gameObject().AddComponent<Painting::PaintUndoManager>();
    input().PointerDown(Over(10, 10));
    Frames(1);
    input().PointerMove(Over(12, 10));
    Frames(1);
    input().PointerMove(Over(14, 10));
    Frames(1);
    input().PointerUp(Over(14, 10));
    Frames(2);
    // Press, two moves and release make one step, not one per frame. Its three coordinates are the
    // press and the two moves; the release at the last position adds none.
    ASSERT_EQ(undo.steps.size(), 1u);
    EXPECT_EQ(undo.steps.top()->type, 1);
    EXPECT_EQ(undo.steps.top()->drawCoordinates.size(), 3u);
}

TEST_F(Painting_, ImmediateDrawPaintsWhereTheSourceLooksAndReportsMisses) {
    engine::GameObject& source = Make("Tip");
    // Sits at z -5, in front of the canvas at z 0, and level with pixel (20, 20), so the ray along
    // its view direction hits there.
    source.transform().SetPosition({-2 + 20.0f / 16, -2 + 20.0f / 16, -5});
    paint().drawMode = Painting::DrawMode::Stamp;
    paint().ImmediateDraw(source.transform());
    // ImmediateDraw has no stamp drawing, so in that mode it logs the mode's name; the same call
    // paints once the mode is Default.
    EXPECT_TRUE(engine::Log::Contains("PAINT: Unknown drawing mode:Stamp"));
    paint().drawMode = Painting::DrawMode::Default;
    paint().ImmediateDraw(source.transform());
    EXPECT_EQ(At(20, 20), kRed);
    // x = 30 is far beyond the quad's right edge at 2, so the ray misses and the miss is logged.
    source.transform().SetPosition({30, 0, -5});
    paint().ImmediateDraw(source.transform());
    EXPECT_TRUE(engine::Log::Contains("WENT OUTSIDE COLLIDER"));
}

// Counts lines equal to the whole text, which lets a test tell one call from several; the log's
// Contains only answers whether there was one.
int Logged(const std::string& text) {
    const auto& lines = engine::Log::Captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
}

TEST_F(Painting_, FloodFillRepeatsOnEveryFrameOfAHoldAndChangesNothingOnceFilled) {
    paint().drawMode = Painting::DrawMode::FloodFill;
    paint().paintColor = kBlue;
    input().PointerDown(Over(10, 10));
    Frames(1);
    // The corner furthest from a start at (10, 10): blue there shows that the first frame already
    // filled across the blank canvas.
    EXPECT_EQ(At(63, 63), kBlue);
    const std::vector<uint8_t> filled = paint().pixels;
    Frames(2);
    // One fill for the press frame and one for each of the two held frames.
    EXPECT_EQ(Logged("FloodFill"), 3);
    EXPECT_EQ(paint().pixels, filled);
}

// Pattern stamps outside the single-pointer painting are circles whatever `vectorBrushType` says.
TEST_F(Painting_, ImmediateDrawAndMultiTouchStampPatternCirclesEvenForRectangularBrushes) {
    paint().drawMode = Painting::DrawMode::Pattern;
    paint().vectorBrushType = Painting::VectorBrush::Rectangular;
    paint().customBrushWidth = paint().customBrushHeight = 16;  // a rectangle would reach 8 pixels
    paint().customPatternWidth = paint().customPatternHeight = 1;
    // A pattern of a single opaque blue pixel, so whatever the stamp covers turns blue and its
    // outline can be read from the canvas.
    paint().patternBrushBytes = {0, 0, 255, 255};
    engine::GameObject& tip = Make("Tip");
    tip.transform().SetPosition({-2 + 20.0f / 16 + 1.0f / 32, -2 + 20.0f / 16 + 1.0f / 32, -5});
    paint().ImmediateDraw(tip.transform());
    // Switched on after the immediate draw, so the two stamps come from different paths: (20, 20)
    // from the ray and (40, 40) from the touch.
    paint().multitouchEnabled = true;
    input().TouchBegin(0, Over(40, 40));
    Frames(1);
    for (int centre : {20, 40}) {
        // Three offsets tell the shapes apart for radius 4: 3 is inside, 6 is outside the circle
        // but inside the rectangle's 8, and (3, 3) is outside because 9 + 9 = 18 exceeds 16.
        EXPECT_EQ(At(centre + 3, centre), kBlue) << centre;
        EXPECT_EQ(At(centre + 6, centre), kWhite) << centre;
        EXPECT_EQ(At(centre + 3, centre + 3), kWhite) << centre;  // outside the circle of radius 4
    }
    EXPECT_EQ(Logged("DrawPatternRectangle"), 0);
}

TEST_F(Painting_, ImmediateDrawThatHitsAnotherColliderFirstPaintsNothing) {
    engine::GameObject& cover = Make("Cover");
    // Between the tip at z -5 and the canvas at z 0, and larger than the canvas, so the ray meets
    // the cover first.
    cover.transform().SetPosition({0, 0, -1});
    cover.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(8, 8);
    cover.AddComponent<engine::MeshCollider>();
    engine::GameObject& tip = Make("Tip");
    tip.transform().SetPosition({0, 0, -5});
    paint().ImmediateDraw(tip.transform());
    EXPECT_TRUE(engine::Log::Contains("HIT SOME OTHER COLLIDER"));
    EXPECT_EQ(Painted(), 0);
}

TEST_F(Painting_, TouchBeginningOffTheCanvasStopsTheWholeMultiTouchFrame) {
    paint().multitouchEnabled = true;
    // Finger 0 begins off the canvas while finger 1 begins on it. Neither paints in that frame,
    // although finger 1 alone would have a valid position.
    input().TouchBegin(0, Over(-60, 10));
    input().TouchBegin(1, Over(20, 20));
    Frames(1);
    EXPECT_EQ(Painted(), 0);
    // Finger 0 is no longer beginning in this frame, so its place off the canvas does not hold
    // back finger 1.
    input().TouchMove(1, Over(30, 20));
    Frames(1);
    EXPECT_EQ(At(30, 20), kRed);
}

TEST_F(Painting_, LineGrowsOnlyOnceTheHoldIsABrushRadiusFromTheLastDrawnPoint) {
    paint().SetLineBrush(4, 0, {0, 0, 1, 1}, nullptr, nullptr);
    input().PointerDown(Over(10, 30));
    Frames(1);
    EXPECT_EQ(At(13, 30), kBlue);  // the press dot of radius 4
    // Two pixels from the press is less than the radius 4, so nothing is added. A dot at x 12
    // would have coloured column 15, which is why that column is checked.
    input().PointerMove(Over(12, 30));
    Frames(1);
    EXPECT_EQ(At(15, 30), kWhite);
    // Six pixels from the press at x 10, since the skipped point at 12 did not become the new
    // start. The segment now covers column 15 and reaches past its end to column 19.
    input().PointerMove(Over(16, 30));
    Frames(1);
    EXPECT_EQ(At(15, 30), kBlue);
    EXPECT_EQ(At(19, 30), kBlue);
    EXPECT_EQ(Logged("LINE ON MOUSE HOLD"), 1);
}

TEST_F(Painting_, LinePaintingKeepsTheBrushSizeAcrossStrokesEndingOffTheCanvas) {
    paint().SetLineBrush(3, 2, {0, 0, 1, 1}, nullptr, nullptr);
    input().PointerDown(Over(10, 10));
    Frames(1);
    // While the stroke lasts the brush is widened by the edge: 3 + 2 = 5.
    EXPECT_EQ(paint().brushSize, 5);
    input().PointerMove(Over(-60, 10));
    Frames(1);
    input().PointerUp(Over(-60, 10));
    Frames(2);
    // The release has to restore the size even when the pointer is off the canvas; otherwise the
    // widened 5 would carry over into the next stroke.
    EXPECT_EQ(paint().brushSize, 3);
    EXPECT_TRUE(engine::Log::Contains("LINE ON MOUSE DOWN"));
}


// Start-up on an object carrying a renderer whose material may already show a picture.
class StartUp : public CanvasFixture {
protected:
    // The set names the texture properties the material has, so a target outside it can be
    // reported as missing. The returned reference stays valid because the renderer shares
    // ownership of the material.
    engine::Material& WithMaterial(const std::string& name) {
        auto material = std::make_shared<engine::Material>(name, std::set<std::string>{"_MainTex", "_MaskTex"});
        paint().gameObject().AddComponent<engine::MeshRenderer>().sharedMaterial = material;
        return *material;
    }
};

TEST_F(StartUp, PictureOnTheMaterialBecomesTheClearingImage) {
    auto picture = Filled(2, 2, {1, 0, 0, 1}, engine::TextureFormat::RGBA32);
    WithMaterial("Canvas").SetTexture("_MainTex", picture);
    paint().InitializeEverything();
    EXPECT_EQ(paint().texWidth, 2);
    // The engine paints on a texture of its own, which leaves the picture unpainted as the source
    // for later clears.
    EXPECT_NE(paint().tex, picture);
    EXPECT_EQ(At(1, 1), kRed);
    Set(1, 1, kBlue);
    paint().ClearImage();
    EXPECT_EQ(At(1, 1), kRed);
    // This object has neither a collider nor a mesh filter. Start-up logs both and still sets the
    // canvas up.
    EXPECT_TRUE(engine::Log::Contains("MeshCollider is missing, won't be able to raycast to canvas object"));
    EXPECT_TRUE(engine::Log::Contains("Mesh or MeshFilter is missing, won't be able to see the canvas object"));
}

// The clearing picture reaches the canvas as the 8-bit canvas texture holds it, whatever its
// format: channels between bytes round to the nearest byte.
TEST_F(StartUp, ClearingPicturesOfEveryFormatGiveTheSameCanvas) {
    const Color colour{0.2f, 0.41f, 0.6f, 0.998f};
    // Rounded from the colour above: 0.41 * 255 = 104.55 gives 105 and 0.998 * 255 = 254.49 gives
    // 254. Truncation would have given 104 for the green.
    const std::vector<uint8_t> expected = {51, 105, 153, 254};
    engine::Material& material = WithMaterial("Canvas");
    for (auto format : {engine::TextureFormat::RGBA32, engine::TextureFormat::ARGB32, engine::TextureFormat::RGBAFloat}) {
        // Set again for each format, since start-up puts the engine's own canvas texture into this
        // slot.
        material.SetTexture("_MainTex", Filled(2, 1, colour, format));
        paint().InitializeEverything();
        ASSERT_EQ(paint().pixels.size(), 8u);
        // Skips the first pixel's four bytes and compares the second pixel.
        EXPECT_EQ(std::vector<uint8_t>(paint().pixels.begin() + 4, paint().pixels.end()), expected)
            << "format " << static_cast<int>(format);
    }
}

TEST_F(StartUp, ClearingAfterADrawingTextureOfAnotherSizeRestoresThePictureAtItsOwnSize) {
    auto picture = Filled(2, 2, {1, 0, 0, 1}, engine::TextureFormat::RGBA32);
    engine::Material& material = WithMaterial("Canvas");
    material.SetTexture("_MainTex", picture);
    paint().undoEnabled = true;
    paint().InitializeEverything();
    // The canvas is now 4 x 4 and blue. The clear that follows has to go back to 2 x 2 in the
    // fields, the pixels, the texture and the material alike.
    paint().SetDrawingTexture(Filled(4, 4, {0, 0, 1, 1}));
    paint().ClearImage();
    EXPECT_EQ(paint().texWidth, 2);
    EXPECT_EQ(paint().texHeight, 2);
    ASSERT_EQ(paint().pixels.size(), 16u);
    EXPECT_EQ(CountNot(kRed), 0);
    ASSERT_EQ(paint().tex->width(), 2);
    const auto shown = paint().tex->GetRawTextureData();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), paint().pixels.begin(), paint().pixels.end()));
    EXPECT_EQ(material.GetTexture("_MainTex"), paint().tex);
    // Room for 2 * 2 * 4 bytes. The pixels that undo works from must have shrunk with the canvas
    // and show the red picture too.
    std::vector<uint8_t> base(16);
    paint().CopyUndoPixels(base);
    EXPECT_EQ(base, paint().pixels);
}

TEST_F(StartUp, UnmaskedMaterialsSwitchTheMaskOff) {
    // This material has the same properties as the masked one in the next test, _MaskTex included;
    // only the name differs, and with it the mask is switched off.
    WithMaterial("CanvasDefault (Instance)");
    paint().useMaskImage = true;
    paint().useMaskLayerOnly = true;
    paint().maskTex = Filled(4, 4, {0, 0, 0, 1});
    paint().InitializeEverything();
    EXPECT_FALSE(paint().useMaskImage);
    EXPECT_FALSE(paint().useMaskLayerOnly);
    EXPECT_FALSE(paint().maskTex);
    EXPECT_TRUE(engine::Log::Contains("Disabling 'useMaskImage'"));
    EXPECT_TRUE(engine::Log::Contains("Disabling 'useMaskLayerOnly'"));
}

TEST_F(StartUp, MaskImageSizesTheCanvasOnAMaskedMaterial) {
    engine::Material& material = WithMaterial("CanvasMasked");
    paint().useMaskImage = true;
    paint().useLockArea = true;
    // No picture is set on the material, so the canvas size can only come from this mask: 8 * 4
    // pixels, 128 bytes for the mask and as many zeros for the lock mask.
    paint().maskTex = Filled(8, 4, {0, 0, 0, 1});
    paint().InitializeEverything();
    EXPECT_EQ(paint().texWidth, 8);
    EXPECT_EQ(material.GetTexture("_MaskTex"), paint().maskTex);
    EXPECT_EQ(paint().maskPixels.size(), 128u);
    EXPECT_EQ(paint().lockMaskPixels, std::vector<uint8_t>(128, 0));
}

TEST_F(StartUp, MaterialWithoutTheTargetPropertyIsReported) {
    WithMaterial("Canvas");
    // Not among the two properties the material was made with.
    paint().targetTexture = "_PaintTex";
    paint().InitializeEverything();
    EXPECT_TRUE(engine::Log::Contains("Fatal error: Current shader doesn't have a property: '_PaintTex'"));
}

TEST_F(StartUp, LineEdgeWithoutAnEdgePictureIsReported) {
    paint().SetLineBrush(6, 3, {0, 1, 0, 1}, nullptr, nullptr);
    EXPECT_TRUE(engine::Log::Contains("Line edge set, but no pattern for line edge assigned!"));
    // The missing edge picture is only reported: the line brush is set up all the same, with its
    // width of 6.
    EXPECT_TRUE(paint().isLinePaint);
    EXPECT_EQ(paint().customBrushWidth, 6);
}

TEST_F(Painting_, MaskProbeAnswersOnlyForTheOwnCanvasInsideTheLockedArea) {
    engine::Vec3 over{Over(10, 10).x, Over(10, 10).y, 0};
    // The lock mask is still empty here, so the probe must answer without indexing into it.
    EXPECT_FALSE(paint().IsRaycastInsideMask(over));  // no lock mask
    paint().lockMaskPixels.assign(64 * 64 * 4, 0);
    // The first byte of pixel (10, 10), at (10 * 64 + 10) * 4 = 2600. Only the value 1 marks it as
    // locked in; 2 is refused below.
    paint().lockMaskPixels[(10 * 64 + 10) * 4] = 1;
    EXPECT_TRUE(paint().IsRaycastInsideMask(over));
    paint().lockMaskPixels[(10 * 64 + 10) * 4] = 2;
    EXPECT_FALSE(paint().IsRaycastInsideMask(over));
    engine::GameObject& cover = Make("Cover");
    cover.transform().SetPosition({0, 0, -1});
    cover.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(8, 8);
    cover.AddComponent<engine::MeshCollider>();
    // Puts back the value that gave true before, so the cover in front is the one reason left for
    // a false answer.
    paint().lockMaskPixels[(10 * 64 + 10) * 4] = 1;
    EXPECT_FALSE(paint().IsRaycastInsideMask(over));
}

TEST_F(Painting_, StampModeStampsOnlyWhenFurtherThanTheBrushWidthFromTheLastStamp) {
    auto& undo = paint().gameObject().AddComponent<Painting::PaintUndoManager>();
    paint().drawMode = Painting::DrawMode::Stamp;
    paint().customBrushBytes.assign(8 * 8 * 4, 255);
    paint().customBrushWidth = paint().customBrushHeight = 8;
    input().PointerDown(Over(5, 30));
    Frames(1);
    // One pixel a frame, so each stamp falls on the first column more than 8 from the last one: 5,
    // 14, 23, 32, 41. Column 13 is exactly 8 away and gets none, and 50 would lie past the end at
    // 45. That makes the five coordinates checked below.
    for (int x = 6; x <= 45; ++x) {
        input().PointerMove(Over(float(x), 30));
        Frames(1);
    }
    input().PointerUp(Over(45, 30));
    Frames(2);
    ASSERT_EQ(undo.steps.size(), 1u);
    const auto& at = undo.steps.top()->drawCoordinates;
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(undo.steps.top()->type, 3);
    EXPECT_EQ(int(at[1].x), 14);
    EXPECT_EQ(int(at[4].x), 41);
}

TEST_F(Painting_, AlternativeRayPaintsWhereTheSourceIsWhileThePointerIsHeld) {
    engine::GameObject& tip = Make("Tip");
    tip.transform().SetPosition({30.0f / 16 - 2 + 1.0f / 32, 30.0f / 16 - 2 + 1.0f / 32, -5});
    paint().raySource = &tip;
    paint().useAlternativeRay = true;
    // The pointer only supplies the held state. The paint lands under the tip at (30, 30), and the
    // pixel under the pointer stays white.
    input().PointerDown(Over(5, 5));
    Frames(1);
    EXPECT_EQ(At(30, 30), kRed);
    EXPECT_EQ(At(5, 5), kWhite);
}

// The texture shows the canvas after every painted frame, whichever brush painted it: an upload of
// only the rows a stroke changed must not leave out a row anything was painted on.
struct UploadCase {
    const char* name;
    void (*setUp)(PaintEngine&);
    // Lets the tip choose the position instead of the touch; both follow the same path.
    bool alternativeRay;
};

class Uploads : public Painting_, public testing::WithParamInterface<UploadCase> {};

TEST_P(Uploads, TheTextureHoldsTheCanvasAfterEveryFrameOfAStroke) {
    GetParam().setUp(paint());
    engine::GameObject& tip = Make("Tip");
    if (GetParam().alternativeRay) {
        paint().raySource = &tip;
        paint().useAlternativeRay = true;
    }
    // The rows go 5, 40, 60, 2, 30, so the stroke turns both ways and an upload range kept for one
    // direction would miss rows.
    const engine::Vec2 path[] = {{5, 5}, {50, 40}, {20, 60}, {60, 2}, {30, 30}};
    input().TouchBegin(0, Over(path[0].x, path[0].y));
    for (const engine::Vec2& at : path) {
        // The same pixel-centre formula as the touch position, with the tip in front of the
        // canvas. It must move before the frame that samples it.
        tip.transform().SetPosition({at.x / 16 - 2 + 1.0f / 32, at.y / 16 - 2 + 1.0f / 32, -5});
        input().TouchMove(0, Over(at.x, at.y));
        Frames(1);
        // Compares the whole texture with the whole canvas, so a row left out in one frame fails
        // in that frame and cannot be hidden by a later upload.
        const auto raw = paint().tex->GetRawTextureData();
        ASSERT_TRUE(std::equal(raw.begin(), raw.end(), paint().pixels.begin(), paint().pixels.end()))
            << "at (" << at.x << ", " << at.y << ")";
    }
    // Guards against a brush that paints nothing, for which the comparisons above would hold
    // trivially.
    EXPECT_GT(Painted(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, Uploads,
    testing::Values(UploadCase{"Circle", [](PaintEngine&) {}, false},
                    UploadCase{"Rectangle",
                               [](PaintEngine& e) {
                                   e.vectorBrushType = Painting::VectorBrush::Rectangular;
                                   e.customBrushWidth = 9;
                                   e.customBrushHeight = 13;
                               },
                               false},
                    UploadCase{"PatternCircle",
                               [](PaintEngine& e) {
                                   e.drawMode = Painting::DrawMode::Pattern;
                                   e.customPatternWidth = e.customPatternHeight = 4;
                                   e.patternBrushBytes.assign(4 * 4 * 4, 0);
                                   // Sets every fourth byte, the alpha, so the tile is opaque
                                   // black and visible on the white canvas.
                                   for (size_t i = 3; i < e.patternBrushBytes.size(); i += 4) e.patternBrushBytes[i] = 255;
                               },
                               false},
                    UploadCase{"CustomBrush",
                               [](PaintEngine& e) {
                                   e.drawMode = Painting::DrawMode::CustomBrush;
                                   e.customBrushBytes.assign(7 * 7 * 4, 200);
                                   e.customBrushWidth = e.customBrushHeight = 7;
                               },
                               false},
                    UploadCase{"FloodFill", [](PaintEngine& e) { e.drawMode = Painting::DrawMode::FloodFill; }, false},
                    UploadCase{"AlternativeRay", [](PaintEngine&) {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Painting_, TwoFingersDrawTheirOwnLinesIntoOneUndoStep) {
    auto& undo = paint().gameObject().AddComponent<Painting::PaintUndoManager>();
    paint().multitouchEnabled = true;
    paint().SetLineBrush(2, 0, {0, 0, 1, 1}, nullptr, nullptr);
    input().TouchBegin(0, Over(5, 10));
    input().TouchBegin(1, Over(5, 50));
    Frames(1);
    input().TouchMove(0, Over(40, 10));
    input().TouchMove(1, Over(40, 50));
    Frames(1);
    // Column 20 is far from both presses at x 5 and both ends at x 40, so each finger must have
    // drawn a line from its own previous point.
    EXPECT_EQ(At(20, 10), kBlue);
    EXPECT_EQ(At(20, 50), kBlue);
    EXPECT_EQ(At(20, 30), kWhite);
    input().TouchEnd(0, Over(40, 10));
    Frames(1);
    // The step can already be read when finger 0 lifts, while finger 1 is still down, and it holds
    // both fingers' coordinates.
    ASSERT_EQ(undo.steps.size(), 1u);
    const auto& fingers = *undo.steps.top()->touchCoordinates;
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].fingerId, 0);
    EXPECT_EQ(fingers[1].fingerId, 1);
    EXPECT_EQ(undo.steps.top()->type, 4);
    input().TouchEnd(1, Over(40, 50));
    Frames(2);
    // With no edge there is nothing to widen, and the size must still be 2 after both fingers have
    // lifted.
    EXPECT_EQ(paint().brushSize, 2);
}

TEST_F(Painting_, LineWithAnEdgeIsTheCorePlusTheEdgeWide) {
    paint().SetLineBrush(3, 2, {0, 0, 1, 1}, nullptr, nullptr);  // edge without a picture: drawn in the colour
    input().PointerDown(Over(10, 30));
    Frames(1);
    input().PointerMove(Over(40, 30));
    Frames(1);
    // The widened radius 5 plus the edge 2: spans of 14 rows, 23 to 36.
    EXPECT_EQ(At(25, 23), kBlue);
    // The reach is 5 + 2 = 7 either way, from 30 - 7 = 23 up to but not including 30 + 7 = 37, so
    // row 36 is the last one painted.
    EXPECT_EQ(At(25, 36), kBlue);
    EXPECT_EQ(At(25, 22), kWhite);
    EXPECT_EQ(At(25, 37), kWhite);
    EXPECT_TRUE(engine::Log::Contains("LINE ON MOUSE HOLD"));
}

// The canvas with an undo manager from the start.
class PaintingWithUndo : public Painting_ {
protected:
    // Adds the manager before the first frame, so it is already on the object when the engine
    // starts up. Other tests add it later.
    void BeforeStart() override { undo_ = &paint().gameObject().AddComponent<Painting::PaintUndoManager>(); }
    Painting::PaintUndoManager& undo() { return *undo_; }
    // A full stroke of two sampled positions. The two frames after the release let the engine
    // finish it, so the caller can undo at once.
    void Line(float fromX, float toX, float y) {
        input().PointerDown(Over(fromX, y));
        Frames(1);
        input().PointerMove(Over(toX, y));
        Frames(1);
        input().PointerUp(Over(toX, y));
        Frames(2);
    }

private:
    Painting::PaintUndoManager* undo_ = nullptr;
};

class LineUndo : public PaintingWithUndo, public testing::WithParamInterface<int> {};

TEST_P(LineUndo, UndoingALaterStrokeRepaintsAnEarlierLineFromItsFirstDot) {
    paint().SetLineBrush(3, GetParam(), {0, 0, 1, 1}, nullptr, nullptr);
    Line(10, 40, 10);
    const std::vector<uint8_t> afterFirst = paint().pixels;
    EXPECT_EQ(At(8, 10), kBlue);  // the dot where the line began, left of the segment
    Line(10, 40, 50);
    // Removes the second line. The first must come back byte for byte, including the dot from its
    // press, which lies outside the segment between its two points.
    undo().UndoLastStep();
    EXPECT_EQ(At(8, 10), kBlue);
    EXPECT_EQ(paint().pixels, afterFirst);
    undo().RedoLastStep();
    EXPECT_EQ(At(8, 50), kBlue);
}

// With edge 2 the brush is widened during the stroke, so the replay has to reproduce that width as
// well; edge 0 covers the plain line.
INSTANTIATE_TEST_SUITE_P(EdgeSizes, LineUndo, testing::Values(0, 2));

// A first stroke whose undo step is left open; a second stroke after it must not lose it.
class OpenStroke;
// Holds a pointer to a member of a class that itself needs this struct as its parameter type,
// hence the forward declaration above.
struct OpenStrokeCase {
    const char* name;
    void (OpenStroke::*leaveOpen)();
};

class OpenStroke : public PaintingWithUndo, public testing::WithParamInterface<OpenStrokeCase> {
public:
    // Public because its address is taken outside the class, in the list of cases. The line is
    // drawn on the canvas first; the pointer then leaves it, and the release happens where there
    // is no canvas position.
    void LineReleasedOffTheCanvas() {
        paint().SetLineBrush(3, 0, {0, 0, 1, 1}, nullptr, nullptr);
        input().PointerDown(Over(10, 10));
        Frames(1);
        input().PointerMove(Over(40, 10));
        Frames(1);
        input().PointerMove(Over(-60, 10));
        Frames(1);
        input().PointerUp(Over(-60, 10));
        Frames(2);
    }
    // The next stroke starts inside the lock area, which opens a step of its own.
    void DrawingSwitchedOffBeforeTheRelease() {
        paint().paintColor = kBlue;
        input().PointerDown(Over(10, 10));
        Frames(1);
        // Goes off before the pointer is released, so the release falls in frames in which drawing
        // is disabled.
        paint().drawEnabled = false;
        input().PointerUp(Over(10, 10));
        Frames(2);
        paint().drawEnabled = true;
        paint().useLockArea = true;
    }
};

TEST_P(OpenStroke, StaysAnUndoStepOfItsOwnAndSurvivesTheUndoOfTheNextStroke) {
    (this->*GetParam().leaveOpen)();
    EXPECT_EQ(At(10, 10), kBlue);
    Line(10, 40, 50);
    // The open stroke keeps a step of its own, not merged into the second stroke and not replaced
    // by it.
    EXPECT_EQ(undo().steps.size(), 2u);
    // Takes back the second stroke alone: its start at (10, 50) turns white again while the first
    // stroke is still there.
    undo().UndoLastStep();
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(At(10, 50), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, OpenStroke,
    testing::Values(OpenStrokeCase{"LineReleasedOffTheCanvas", &OpenStroke::LineReleasedOffTheCanvas},
                    OpenStrokeCase{"DrawingSwitchedOffBeforeTheRelease", &OpenStroke::DrawingSwitchedOffBeforeTheRelease}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Painting_, FingersBeyondTheTwentiethPaintNothing) {
    paint().multitouchEnabled = true;
    // The position is well inside the canvas, so only the finger's number can keep it from
    // painting.
    input().TouchBegin(25, Over(10, 10));
    Frames(2);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(Painting_, CanvasQuadCoversTheUiRectangleAndShowsThroughTheRawImage) {
    engine::GameObject& ui = Make("UI");
    ui.AddComponent<engine::Canvas>();
    engine::GameObject& board = Make("Board", &ui);
    board.AddComponent<engine::RectTransform>().sizeDelta = {200, 100};
    board.AddComponent<engine::MeshRenderer>().sharedMaterial = std::make_shared<engine::Material>("Canvas");
    auto& image = board.AddComponent<engine::RawImage>();
    auto& canvas = board.AddComponent<PaintEngine>();
    // Has to be set before the frame below, in which the engine starts up and builds the mesh.
    canvas.createCanvasMesh = true;
    Frames(1);
    auto* filter = board.GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter);
    // The 200 x 100 rectangle is centred on its origin, so its corners lie at x -100 and 100 and
    // at y -50 and 50.
    EXPECT_NEAR(filter->sharedMesh->vertices[0].x, -100, 1e-3);
    EXPECT_NEAR(filter->sharedMesh->vertices[2].y, 50, 1e-3);
    ASSERT_TRUE(board.GetComponent<engine::MeshCollider>());
    // Collider and filter share one mesh, so rays hit exactly the area the canvas covers.
    EXPECT_EQ(board.GetComponent<engine::MeshCollider>()->sharedMesh, filter->sharedMesh);
    canvas.SetDrawingTexture(Filled(4, 4, {1, 1, 1, 1}));
    // Giving the engine a new drawing texture must also pass it on to the UI image, which would
    // otherwise keep showing the earlier one. The image does the displaying, so the mesh renderer
    // is off.
    EXPECT_EQ(image.texture, canvas.tex);
    EXPECT_FALSE(board.GetComponent<engine::MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace paint_tests
