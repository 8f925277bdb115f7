/*
 * Runs the built program through the shell to save a screenshot, then plays the same scene,
 * character, level, seed and 60 frames in this process and captures that frame. The two pictures
 * are compared pixel by pixel, so the arguments on the command line and the fields set on the
 * CommandLine have to stay in step. On a mismatch both pictures are saved and the failure reports
 * how many pixels differ and where.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/CommandLine.h"
#include "apps/HeadlessRunner.h"
#include "apps/desktop/OffscreenView.h"
#include "tests/support/EngineTest.h"

namespace {

// `dentist --screenshot` of the clinic at a level's start writes the very frame the drawing tests
// check in this process (objects drawn where the engine says, a picture that is not blank).
class ScreenshotProgram : public testing_support::EngineTest {
protected:
    std::string Scene() { return (engine().contentDirectory() / "scenes" / "ClinicScene.json").string(); }
};

TEST_F(ScreenshotProgram, WritesTheFrameTheOffscreenViewDraws) {
    const auto png = dataDir() / "clinic.png";
    // The two runs get separate data directories, so nothing saved by the program can change the
    // run made here.
    const std::string command = std::string(DENTIST_PROGRAM) + " --screenshot '" + png.string() + "' --frames 60 --scene '" +
                                Scene() + "' --character 2 --level 1 --seed 5 --data-dir '" + (dataDir() / "program").string() +
                                "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::string error;
    // The command line names no picture size, so this one has to equal the size the program picks
    // by itself.
    auto view = OffscreenView::Open(540, 960, engine().contentDirectory(), error);
    ASSERT_TRUE(view) << error;
    CommandLine line;
    line.scene = Scene();
    line.character = 2;
    line.level = 1;
    line.seed = 5;
    line.dataDir = (dataDir() / "here").string();
    ASSERT_TRUE(StartGame(engine(), line));
    Frames(60);
    const FramePixels drawn = view->Capture();

    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // RGBA32 puts red, green, blue and alpha in that byte order on any machine, which the byte
    // reads below rely on.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> written(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(written->w, drawn.width);
    ASSERT_EQ(written->h, drawn.height);
    int differing = 0;
    // It starts inside out, so the first differing pixel sets all four edges: (10, 20) gives 10,
    // 20, 10, 20.
    SDL_Rect box{drawn.width, drawn.height, 0, 0};  // left, top, right, bottom of the differing pixels
    for (int y = 0; y < drawn.height; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond four bytes per pixel.
        const auto* row = static_cast<const Uint8*>(written->pixels) + static_cast<ptrdiff_t>(y) * written->pitch;
        for (int x = 0; x < drawn.width; ++x) {
            const engine::Color32 c = drawn.At(x, y);
            const Uint8* p = row + 4 * x;
            // Alpha is left out of the comparison.
            if (p[0] == c.r && p[1] == c.g && p[2] == c.b) continue;
            ++differing;
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x), std::max(box.h, y)};
        }
    }
    if (differing == 0) return;
    // Both pictures are kept beside the test program, to be looked at.
    const auto kept = std::filesystem::current_path() / "ScreenshotProgram-differs";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(png, kept / "program.png", std::filesystem::copy_options::overwrite_existing);
    drawn.SavePng(kept / "here.png", error);
    ADD_FAILURE() << differing << " pixels of the program's screenshot unlike the frame drawn here, from (" << box.x << ", "
                  << box.y << ") to (" << box.w << ", " << box.h << "); both pictures are in " << kept.string();
}

}  // namespace
