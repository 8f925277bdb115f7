/*
 * Writes small SVG files into a content folder of its own and checks the size that ArtLibrary
 * reads from them. The engine is pointed at that folder during set-up, because the size is looked
 * up by picture name alone. The log is checked as well: a picture without a usable size or without
 * a file has to be reported.
 */
#include "engine/assets/ArtLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/base/Log.h"
#include "tests/support/EngineTest.h"

namespace {

// A picture's root element and the size it declares (nothing when it declares none).
struct SizeCase {
    const char* name;
    const char* root;
    std::optional<engine::Vec2> size;
};

// A content folder of the test's own with an art folder to write pictures into.
class ArtFolder : public testing_support::EngineTest {
protected:
    // The base set-up has to come first, as the data directory and the engine used here belong to
    // it.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dataDir() / "content" / "art");
        engine().SetContentDirectory(dataDir() / "content");
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dataDir() / "content" / "art" / (name + ".svg")) << text;
    }
};

class PictureSizes : public ArtFolder, public testing::WithParamInterface<SizeCase> {};

TEST_P(PictureSizes, AreReadFromTheRootElement) {
    // The inner rect is a decoy: a reader that searched past the root element would find 7 x 9
    // where no size is expected.
    Write(GetParam().name, std::string("<?xml version=\"1.0\"?>\n") + GetParam().root + "<rect width=\"7\" height=\"9\"/></svg>");
    const auto size = engine::ArtLibrary::NativeSize(GetParam().name);
    EXPECT_EQ(size, GetParam().size);
    // The report must appear exactly when no size is found, so a readable picture may not cause
    // it.
    EXPECT_EQ(engine::Log::Contains("has no size"), !GetParam().size.has_value());
}

// Width and height count only as a pair: with a width of 100 alone, the view box gives 80 x 20,
// not 100 x 20.
INSTANTIATE_TEST_SUITE_P(
    Roots, PictureSizes,
    testing::Values(
        SizeCase{"WidthAndHeight", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"256.5\">",
                 engine::Vec2(512, 256.5f)},
        SizeCase{"SpacesAroundTheEqualsSign", "<svg\n  width = \" 40\"\theight=\"30\" >", engine::Vec2(40, 30)},
        SizeCase{"AttributesEndingInTheNameDoNotCount",
                 "<svg stroke-width=\"3\" data-height=\"2\" viewBox=\"0 0 90 60\">", engine::Vec2(90, 60)},
        SizeCase{"ViewBoxWithCommasAndNegativeOrigin", "<svg viewBox=\"-10,-5, 300 ,200\">", engine::Vec2(300, 200)},
        SizeCase{"WidthWithoutHeightTakesTheViewBox", "<svg width=\"100\" viewBox=\"0 0 80 20\">", engine::Vec2(80, 20)},
        SizeCase{"UnitsAfterTheNumberAreLeftAside", "<svg width=\"64px\" height=\"32px\">", engine::Vec2(64, 32)},
        SizeCase{"NoSizeAtAll", "<svg xmlns=\"http://www.w3.org/2000/svg\">", std::nullopt},
        SizeCase{"ANumberWithoutDigits", "<svg width=\".\" height=\"5\">", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtFolder, AMissingPictureHasNoSizeAndIsReportedOnce) {
    EXPECT_FALSE(engine::ArtLibrary::NativeSize("nowhere"));
    // Asked again on purpose: the answer stays the same, but the log may not gain a second line.
    EXPECT_FALSE(engine::ArtLibrary::NativeSize("nowhere"));
    int reports = 0;
    for (const auto& line : engine::Log::Captured()) reports += line.text.find("'nowhere'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
