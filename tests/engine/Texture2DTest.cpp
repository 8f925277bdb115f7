#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

class Texture2DTest : public testing_support::EngineTest {};

TEST_F(Texture2DTest, EveryByteSurvivesTheTripThroughFloatColours) {
    Texture2D texture(256, 1);
    std::vector<Color32> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i)};
    texture.SetPixels32(bytes);
    EXPECT_EQ(texture.GetPixels32(), bytes);
    std::vector<Color> colors = texture.GetPixels();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<int>(colors[i].r * 255.0f), i);
}

TEST_F(Texture2DTest, FloatTexturesKeepTheirChannelsAndByteTexturesRound) {
    Texture2D floats(1, 1, TextureFormat::RGBAFloat), bytes(1, 1);
    floats.SetPixels(std::vector<Color>{{0.999f, 0.5f, 0, 1}});
    bytes.SetPixels(std::vector<Color>{{0.999f, 0.5f, 0, 1}});
    EXPECT_FLOAT_EQ(floats.GetPixel(0, 0).r, 0.999f);
    EXPECT_EQ(bytes.GetPixels32()[0], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(floats.GetRawTextureData().size(), 16u);
}

TEST_F(Texture2DTest, RawDataFollowsTheFormatsChannelOrder) {
    Texture2D rgba(1, 1), argb(1, 1, TextureFormat::ARGB32);
    rgba.SetPixel(0, 0, {1, 0, 0, 0.2f});
    argb.SetPixel(0, 0, {1, 0, 0, 0.2f});
    EXPECT_EQ(rgba.GetRawTextureData()[0], 255);
    EXPECT_EQ(argb.GetRawTextureData()[0], 51);
    EXPECT_EQ(argb.GetRawTextureData()[1], 255);
}

TEST_F(Texture2DTest, RawUploadOfTheWrongLengthIsRefusedAndNamed) {
    Texture2D texture(2, 2);
    texture.name = "Canvas";
    texture.LoadRawTextureData(std::vector<uint8_t>(15, 9));
    EXPECT_TRUE(engine::Log::Contains("Texture 'Canvas': LoadRawTextureData got 15 bytes, the texture needs 16"));
    EXPECT_EQ(texture.GetRawTextureData()[0], 0);
    uint64_t version = texture.version();
    texture.LoadRawTextureData(std::vector<uint8_t>(16, 9));
    texture.Apply();
    EXPECT_EQ(texture.GetRawTextureData()[15], 9);
    EXPECT_EQ(texture.version(), version + 1);
}

TEST_F(Texture2DTest, EmptyTextureTakesAnEmptyUpload) {
    Texture2D texture(0, 0);
    texture.LoadRawTextureData({});
    texture.Apply();
    EXPECT_TRUE(texture.GetRawTextureData().empty());
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(Texture2DTest, UnreadableTexturesGiveTransparentBlackButCopyOnTheGraphicsSide) {
    Texture2D hidden(2, 1), copy(2, 1, TextureFormat::ARGB32);
    hidden.SetPixel(1, 0, {0, 1, 0, 1});
    hidden.isReadable = false;
    EXPECT_EQ(hidden.GetPixels()[1], (Color{0, 0, 0, 0}));
    EXPECT_TRUE(engine::Log::Contains("is not readable"));
    ASSERT_TRUE(copy.CopyGraphicsFrom(hidden));
    EXPECT_EQ(copy.GetPixel(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(copy.CopyGraphicsFrom(Texture2D(3, 1)));
}

TEST_F(Texture2DTest, FillShowsInEveryReadAndGivesWayToLaterWrites) {
    Texture2D texture(3, 2);
    texture.Fill({10, 20, 30, 40});
    EXPECT_EQ(texture.GetPixels32()[5], (Color32{10, 20, 30, 40}));
    texture.Fill({7, 7, 7, 7});
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixels32()[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(texture.GetPixels32()[1], (Color32{7, 7, 7, 7}));
    texture.Fill({1, 2, 3, 4});
    texture.LoadRawTextureData(std::vector<uint8_t>(24, 5));
    EXPECT_EQ(texture.GetRawTextureData()[0], 5);
}

}  // namespace
