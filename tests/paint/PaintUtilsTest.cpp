#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "game/paint/PaintUtils.h"
#include "tests/support/EngineTest.h"

namespace paint_tests {
namespace {

using engine::Color;
using engine::Texture2D;
using Painting::PaintUtils;

class PaintUtilsTest : public testing_support::EngineTest {
protected:
    // A 4 x 4 texture whose pixel (x, y) has red x / 4 and green y / 4.
    static std::shared_ptr<Texture2D> Gradient(int w = 4, int h = 4) {
        auto texture = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texture->SetPixel(x, y, {x / 4.0f, y / 4.0f, 0, 1});
        return texture;
    }
};

TEST_F(PaintUtilsTest, GeneratedTextureIsOneColourWithPointFiltering) {
    auto texture = PaintUtils::GenerateColoredTex(512, 512, {1, 1, 1, 0});
    auto pixels = texture->GetPixels32();
    ASSERT_EQ(pixels.size(), 262144u);
    for (const auto& p : pixels) ASSERT_EQ(p, (engine::Color32{255, 255, 255, 0}));
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Point);
}

TEST_F(PaintUtilsTest, InvertingOpaqueWhiteGivesTransparentBlack) {
    auto inverted = PaintUtils::InvertTextureForMask(*PaintUtils::GenerateColoredTex(3, 2, {1, 1, 1, 1}));
    for (const auto& p : inverted->GetPixels32()) EXPECT_EQ(p, (engine::Color32{0, 0, 0, 0}));
}

TEST_F(PaintUtilsTest, FlippingMirrorsLeftToRight) {
    auto flipped = PaintUtils::FlippTexture(*Gradient());
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(flipped->GetPixel(3, y), Gradient()->GetPixel(0, y));
        EXPECT_EQ(flipped->GetPixel(0, y), Gradient()->GetPixel(3, y));
    }
}

TEST_F(PaintUtilsTest, CombiningMultipliesChannelByChannelAndPadsWithTransparentBlack) {
    auto base = PaintUtils::GenerateColoredTex(2, 1, {0.5f, 1, 1, 1});
    auto combined = PaintUtils::CombineColorAndTex(2, 2, {1, 0.5f, 0, 1}, *base);
    auto pixels = combined->GetPixels32();
    EXPECT_EQ(pixels[0], (engine::Color32{128, 128, 0, 255}));
    EXPECT_EQ(pixels[3], (engine::Color32{0, 0, 0, 0}));
}

TEST_F(PaintUtilsTest, SpriteBecomesItsWholeTextureAsArgb) {
    auto source = Gradient();
    engine::Sprite sprite(source, engine::Sprite::Rect{1, 1, 2, 2}, {0.5f, 0.5f});
    auto texture = PaintUtils::ConvertSpriteToTexture2D(sprite);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(texture->GetPixels32(), source->GetPixels32());
}

TEST_F(PaintUtilsTest, UnreadableTextureIsReadBackOnTheGraphicsSide) {
    auto hidden = Gradient();
    hidden->isReadable = false;
    auto copy = PaintUtils::ReadUnreadableTexture(*hidden);
    EXPECT_TRUE(copy->isReadable);
    EXPECT_EQ(copy->GetPixels32(), Gradient()->GetPixels32());
    EXPECT_TRUE(engine::Log::Contains("READ DONE!"));
}

TEST_F(PaintUtilsTest, RotationSamplesTheSourceByTheRowMajorIndexArithmetic) {
    auto rotated = PaintUtils::RotateTexture(*Gradient(), 0);
    EXPECT_TRUE(engine::Log::Contains("rotating"));
    auto out = rotated->GetPixels(), in = Gradient()->GetPixels();
    // Angle 0: colour x * 4 + y comes from colour (y + 1) * 4 + x; the last y reads outside.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            Color expected = y + 1 < 4 ? in[(y + 1) * 4 + x] : Color{0, 0, 0, 0};
            EXPECT_EQ(out[x * 4 + y], expected) << x << "," << y;
        }
    auto wide = PaintUtils::RotateTexture(*Gradient(6, 2), 32);  // non-square: stays inside its colours
    EXPECT_EQ(wide->width(), 6);
}

// Turned by an angle, colour number x * W + y of an 8 x 8 picture comes from colour number
// sx * W + sy, where (sx, sy) is (y + 1 - W / 2, x - H / 2) turned by the angle about the centre
// (W / 2, H / 2), and is transparent black where that falls off the picture. Points that land
// within a hair of a pixel border are left out: the single-precision sums may fall either side.
TEST_F(PaintUtilsTest, RotationByAnAngleTurnsTheSamplePointsAboutTheCentre) {
    constexpr int kSide = 8;
    auto numbered = std::make_shared<Texture2D>(kSide, kSide);
    std::vector<Color> colors;
    for (int i = 0; i < kSide * kSide; ++i) colors.push_back({i / 255.0f, 0, 0, 1});
    numbered->SetPixels(colors);
    for (float angle : {32.0f, 105.0f, -60.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        auto out = PaintUtils::RotateTexture(*numbered, angle)->GetPixels32();
        const double a = angle / 180.0 * 3.1415927;
        int compared = 0, inside = 0;
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) {
                const double u = y + 1 - kSide / 2, v = x - kSide / 2;
                const double fx = kSide / 2 + std::cos(a) * u - std::sin(a) * v;
                const double fy = kSide / 2 + std::sin(a) * u + std::cos(a) * v;
                auto nearBorder = [](double f) { return std::abs(f - std::round(f)) < 1e-3; };
                if (nearBorder(fx) || nearBorder(fy)) continue;
                const int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
                const bool on = sx >= 0 && sx < kSide && sy >= 0 && sy < kSide;
                const engine::Color32 expected = on ? engine::Color32{uint8_t(sx * kSide + sy), 0, 0, 255}
                                                    : engine::Color32{0, 0, 0, 0};
                EXPECT_EQ(out[x * kSide + y], expected) << x << "," << y;
                ++compared;
                inside += on;
            }
        EXPECT_GT(compared, 50);
        EXPECT_GT(inside, 20);
        EXPECT_LT(inside, compared);
    }
}

}  // namespace
}  // namespace paint_tests
