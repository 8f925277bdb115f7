/*
 * Exercises Texture2D's pixel access, raw uploads and change tracking. The first tests cover
 * conversion between byte and float colours, channel order, refused uploads, unreadable textures
 * and fills. The RowUploads tests then send bands of one picture and ask, for a version that a
 * reader saw earlier, which rows have changed since. An answer without a value means that the
 * reader has to take the whole texture.
 */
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
    // The cast truncates, so a red that comes back even slightly too low can read as i - 1 and
    // fail.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<int>(colors[i].r * 255.0f), i);
}

TEST_F(Texture2DTest, FloatTexturesKeepTheirChannelsAndByteTexturesRound) {
    Texture2D floats(1, 1, TextureFormat::RGBAFloat), bytes(1, 1);
    floats.SetPixels(std::vector<Color>{{0.999f, 0.5f, 0, 1}});
    bytes.SetPixels(std::vector<Color>{{0.999f, 0.5f, 0, 1}});
    EXPECT_FLOAT_EQ(floats.GetPixel(0, 0).r, 0.999f);
    // 0.999 * 255 is 254.7 and 0.5 * 255 is 127.5, so cutting off instead of rounding would give
    // 254 and 127.
    EXPECT_EQ(bytes.GetPixels32()[0], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(floats.GetRawTextureData().size(), 16u);
}

TEST_F(Texture2DTest, RawDataFollowsTheFormatsChannelOrder) {
    Texture2D rgba(1, 1), argb(1, 1, TextureFormat::ARGB32);
    rgba.SetPixel(0, 0, {1, 0, 0, 0.2f});
    argb.SetPixel(0, 0, {1, 0, 0, 0.2f});
    EXPECT_EQ(rgba.GetRawTextureData()[0], 255);
    // Alpha comes first in ARGB32: 0.2 * 255 = 51.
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
    // The copy works although isReadable is false, and green arrives as green although the two
    // channel orders differ. Sizes must match, so the 3 by 1 source below is turned down.
    ASSERT_TRUE(copy.CopyGraphicsFrom(hidden));
    EXPECT_EQ(copy.GetPixel(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(copy.CopyGraphicsFrom(Texture2D(3, 1)));
}

TEST_F(Texture2DTest, FillShowsInEveryReadAndGivesWayToLaterWrites) {
    Texture2D texture(3, 2);
    texture.Fill({10, 20, 30, 40});
    EXPECT_EQ(texture.GetPixels32()[5], (Color32{10, 20, 30, 40}));
    texture.Fill({7, 7, 7, 7});
    // A single pixel written after a fill must not cost the other pixels their fill: pixel 1 still
    // reads 7.
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixels32()[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(texture.GetPixels32()[1], (Color32{7, 7, 7, 7}));
    texture.Fill({1, 2, 3, 4});
    texture.LoadRawTextureData(std::vector<uint8_t>(24, 5));
    EXPECT_EQ(texture.GetRawTextureData()[0], 5);
}

// A picture 2 pixels wide and 8 rows high whose byte i is i + 1, uploaded in bands of rows.
class RowUploads : public Texture2DTest {
protected:
    RowUploads() : texture(2, 8), picture(64) {
        // No byte of the picture is 0, so a row that was not uploaded can be told from one that
        // was. Each row takes 2 * 4 = 8 bytes.
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i + 1);
        texture.Apply();
        seen = texture.version();
    }
    Texture2D texture;
    std::vector<uint8_t> picture;
    uint64_t seen;
};

TEST_F(RowUploads, OnlyTheBandGoesUpAndAReaderLearnsWhichRows) {
    // The picture is passed whole and the band picks rows 2 to 4 out of it, bytes 16 to 39, which
    // hold 17 to 40.
    texture.UploadRows(picture, 2, 3);
    const auto raw = texture.GetRawTextureData();
    EXPECT_EQ(raw[2 * 8 - 1], 0) << "row 1 stays as it was";
    EXPECT_EQ(raw[2 * 8], 17) << "row 2 is the picture's";
    EXPECT_EQ(raw[5 * 8 - 1], 40) << "row 4 is the picture's";
    EXPECT_EQ(raw[5 * 8], 0) << "row 5 stays as it was";
    EXPECT_EQ(texture.version(), seen + 1);
    auto rows = texture.ChangedRowsSince(seen);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->first, 2);
    EXPECT_EQ(rows->count, 3);
}

TEST_F(RowUploads, ReadersBehindSeveralBandsGetTheirUnionAndBandsAreClippedToTheTexture) {
    // Rows 6 to 15 are cut down to 6 and 7, and rows -3 to 0 in the next call to row 0 alone. The
    // union is one range, so it spans all 8 rows although 1 to 5 did not change.
    texture.UploadRows(picture, 6, 10);
    texture.UploadRows(picture, -3, 4);
    auto rows = texture.ChangedRowsSince(seen);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->first, 0);
    EXPECT_EQ(rows->count, 8);
    rows = texture.ChangedRowsSince(seen + 1);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->first, 0) << "a reader that saw the first band needs only the second";
    EXPECT_EQ(rows->count, 1);
}

TEST_F(RowUploads, AWholeUploadOrAClearMeansEverythingForReadersBehindIt) {
    const uint64_t beforeWhole = texture.version() - 1;
    EXPECT_FALSE(texture.ChangedRowsSince(beforeWhole)) << "the whole texture went up after it";
    texture.UploadRows(picture, 1, 1);
    texture.Apply();
    texture.UploadRows(picture, 3, 1);
    EXPECT_FALSE(texture.ChangedRowsSince(seen)) << "a whole upload lies between";
    texture.Fill({9, 9, 9, 9});
    // The call asks for row 3 alone, yet byte 0 ends up as the picture's 1 and not the fill's 9.
    // The step counts as a whole upload, so even a reader one version behind gets no range.
    texture.UploadRows(picture, 3, 1);
    EXPECT_EQ(texture.GetRawTextureData()[0], 1) << "with a clear pending the whole picture goes up";
    EXPECT_FALSE(texture.ChangedRowsSince(texture.version() - 1));
}

TEST_F(RowUploads, AReaderTooFarBehindGetsEverything) {
    // The 40 bands together touch every row, but the texture gives no range to a reader 40
    // versions back; one version back it still does.
    for (int i = 0; i < 40; ++i) texture.UploadRows(picture, i % 8, 1);
    EXPECT_FALSE(texture.ChangedRowsSince(seen));
    EXPECT_TRUE(texture.ChangedRowsSince(texture.version() - 1));
}

}  // namespace
