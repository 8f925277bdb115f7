/*
 * Plays the game without a window and saves offscreen pictures of it as PNG files. RunScreenshot
 * makes an engine, plays a fixed number of frames or a scenario, then captures once at the end.
 * PicturesInto instead returns a callback that captures whenever it is called, from the engine
 * running at that moment.
 */
#include "apps/desktop/Screenshot.h"

#include <iostream>
#include <memory>

#include "apps/HeadlessRunner.h"
#include "apps/ScenarioRunner.h"
#include "apps/desktop/MixerAudio.h"
#include "apps/desktop/OffscreenView.h"
#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/time/Time.h"

namespace {

// Half the reference canvas: the portrait frame at a size that reads well in documents.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

int PlayFrames(engine::Engine& engine, const CommandLine& line) {
    if (!StartGame(engine, line)) return kCannotStart;
    // A quit request ends the loop early and still returns 0, so the picture is taken of the last
    // frame played.
    for (int frame = 0; frame < line.frames && !engine::Application::quitRequested(); ++frame) engine.Step();
    return 0;
}

}  // namespace

int RunScreenshot(const CommandLine& line) {
    engine::Engine engine;
    std::string error;
    auto view = OffscreenView::Open(kWidth, kHeight, engine.contentDirectory(), error);
    if (!view) {
        std::cerr << "dentist: cannot draw offscreen: " << error << '\n';
        return 1;
    }
    MixerAudio::RegisterClipLengths();
    const int played = line.scenarioFile.empty() ? PlayFrames(engine, line) : PlayScenario(engine, line);
    // Only a game that could not start skips the picture; another nonzero result still captures
    // and is returned at the end.
    if (played == kCannotStart) return played;
    if (!view->Capture().SavePng(line.screenshotFile, error)) {
        std::cerr << "dentist: cannot write the screenshot " << line.screenshotFile << ": " << error << '\n';
        return 1;
    }
    std::cout << "Wrote " << line.screenshotFile << " of " << engine.activeScene().name << " at frame "
              << engine::Time::frameCount() << '\n';
    return played;
}

AutoplayPicture PicturesInto(const std::filesystem::path& folder) {
    // Copies of the callback share this one holder, so the view is opened once; after a failed
    // opening it stays empty and the next picture tries again.
    auto view = std::make_shared<std::unique_ptr<OffscreenView>>();
    return [folder, view](const std::string& name) {
        std::string error;
        // Opened at the first picture, in the engine that is playing then.
        if (!*view) *view = OffscreenView::Open(kWidth, kHeight, engine::Engine::Current().contentDirectory(), error);
        // With an error code passed in, a filesystem failure here does not throw, and the save is
        // still attempted.
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        const std::filesystem::path file = folder / (name + ".png");
        if (*view && (*view)->Capture().SavePng(file, error))
            std::cout << "Wrote " << file.string() << " at frame " << engine::Time::frameCount() << '\n';
        else
            std::cerr << "dentist: cannot draw the picture " << file.string() << ": " << error << '\n';
    };
}
