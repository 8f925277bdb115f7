#include "apps/desktop/PictureWorkers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/desktop/OffscreenView.h"
#include "tests/desktop/OffscreenClinic.h"

namespace {

const std::filesystem::path kArt = DENTIST_SOURCE_DIR "/content/art";
// The format the window's pictures are made in; SDL_image makes SVG pictures in another.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

PictureWorkers::Picture Art(const std::string& name, int width, int height) { return {kArt / (name + ".svg"), width, height}; }

// A few pictures of the game at several sizes, large and small.
std::vector<PictureWorkers::Picture> SomePictures() {
    std::vector<PictureWorkers::Picture> pictures;
    for (const char* name : {"bg_clinic", "chair", "germ_green", "tool_brush", "patient_1_sitting", "button_play"})
        for (int width : {40, 133, 301}) pictures.push_back(Art(name, width, width * 3 / 2));
    return pictures;
}

std::string PixelsOf(const SDL_Surface& surface) {
    std::string bytes;
    for (int y = 0; y < surface.h; ++y)
        bytes.append(static_cast<const char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch,
                     static_cast<size_t>(surface.w) * surface.format->BytesPerPixel);
    return bytes;
}

void ExpectSame(const PictureWorkers::Made& made, const PictureWorkers::Picture& picture) {
    const PictureWorkers::Made onDemand = PictureWorkers::Rasterize(picture, kFormat);
    ASSERT_TRUE(made.surface && onDemand.surface) << picture.file << ": " << made.error << onDemand.error;
    EXPECT_EQ(made.surface->w, onDemand.surface->w);
    EXPECT_EQ(made.surface->h, onDemand.surface->h);
    EXPECT_EQ(made.surface->format->format, kFormat) << picture.file;
    EXPECT_EQ(made.opaque, onDemand.opaque) << picture.file;
    EXPECT_EQ(made.uniform, onDemand.uniform) << picture.file;
    EXPECT_TRUE(PixelsOf(*made.surface) == PixelsOf(*onDemand.surface))
        << picture.file << " at " << picture.width << " x " << picture.height << " differs from the one made on demand";
}

// Taken in the opposite order to the one asked for, the last pictures are still queued (made then,
// on the taking thread), some are being made (waited for) and the first are made: each is the
// picture made on demand.
TEST(PictureWorkers, APictureMadeAheadIsThePictureMadeOnDemand) {
    PictureWorkers workers(2, kFormat);
    const auto pictures = SomePictures();
    for (const auto& picture : pictures) workers.Ahead(picture);
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) ExpectSame(workers.Take(*picture), *picture);
}

TEST(PictureWorkers, APictureNeverAskedForAheadIsMadeWhenTaken) {
    PictureWorkers workers(1, kFormat);
    const auto picture = Art("chair", 90, 105);
    ExpectSame(workers.Take(picture), picture);
    ExpectSame(workers.Take(picture), picture);  // handed over the first time: made again
}

// Opaque pictures are copied to the frame without blending, so only a picture without one
// see-through pixel may count as opaque; plain ones are drawn as filled rectangles, so only a
// picture of one colour throughout may count as uniform.
TEST(PictureWorkers, APictureIsOpaqueOrUniformOnlyWhenEveryPixelIs) {
    struct Case {
        const char* name;
        bool opaque, uniform;
        const char* why;
    };
    for (const Case& c : {Case{"bg_clinic", true, false, "the clinic's wall fills its frame, in many colours"},
                          Case{"germ_green", false, false, "the germ has the room around it"},
                          Case{"panel_dim", false, true, "the dim panel is one colour, half seen through"}}) {
        const PictureWorkers::Made made = PictureWorkers::Rasterize(Art(c.name, 90, 160), kFormat);
        EXPECT_EQ(made.opaque, c.opaque) << c.why;
        EXPECT_EQ(made.uniform, c.uniform) << c.why;
    }
}

TEST(PictureWorkers, AFileThatCannotBeReadSaysWhy) {
    PictureWorkers workers(1, kFormat);
    const PictureWorkers::Picture missing{kArt / "no_such_picture.svg", 10, 10};
    workers.Ahead(missing);
    const PictureWorkers::Made made = workers.Take(missing);
    EXPECT_FALSE(made.surface);
    EXPECT_FALSE(made.error.empty());
}

// Stopped with most of its work queued and some being made: it drops the queue, waits for the
// pictures being made and frees them (the sanitizer builds see any thread or picture left over).
TEST(PictureWorkers, StopsWithWorkPending) {
    auto workers = std::make_unique<PictureWorkers>(3, kFormat);
    for (const auto& picture : SomePictures()) workers->Ahead(picture);
    const auto first = SomePictures().front();
    ExpectSame(workers->Take(first), first);
    workers.reset();
}

// The clinic drawn in a view that had queued every scene's pictures one frame before, so that its
// pictures are partly made, partly being made and partly still queued when the clinic loads, looks
// exactly as the clinic drawn in a view that makes them as the clinic loads.
class PicturesAhead : public OffscreenClinic {
protected:
    FramePixels ClinicDrawn(bool emptyFrameFirst) {
        std::string error;
        view_ = OffscreenView::Open(540, 960, engine().contentDirectory(), error);
        EXPECT_TRUE(view_) << error;
        if (!view_) return {};
        if (emptyFrameFirst) {
            engine().LoadSceneNow("Empty");
            view_->Capture();
        }
        engine().LoadSceneNow("ClinicScene");
        FramePixels frame = view_->Capture();
        view_.reset();
        return frame;
    }
};

TEST_F(PicturesAhead, ASceneLoadedBeforeItsPicturesAreReadyDrawsAsOneMadeOnLoad) {
    const FramePixels onLoad = ClinicDrawn(false);
    const FramePixels ahead = ClinicDrawn(true);
    ASSERT_EQ(onLoad.pixels.size(), ahead.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < onLoad.pixels.size(); ++i) {
        const engine::Color32 a = onLoad.pixels[i], b = ahead.pixels[i];
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
    EXPECT_EQ(differing, 0u);
    size_t white = 0;
    for (const engine::Color32 p : onLoad.pixels) white += p.r == 255 && p.g == 255 && p.b == 255;
    EXPECT_LT(white, onLoad.pixels.size() / 2) << "the clinic was drawn mostly blank";
}

}  // namespace
