#include "apps/desktop/Screenshot.h"

#include <iostream>

#include "apps/HeadlessRunner.h"
#include "apps/desktop/MixerAudio.h"
#include "apps/desktop/OffscreenView.h"
#include "engine/Application.h"
#include "engine/Engine.h"

namespace {
// Half the reference canvas: the portrait frame at a size that reads well in documents.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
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
    if (!StartGame(engine, line)) return 1;
    for (int frame = 0; frame < line.frames && !engine::Application::quitRequested(); ++frame) engine.Step();
    if (!view->Capture().SavePng(line.screenshotFile, error)) {
        std::cerr << "dentist: cannot write the screenshot " << line.screenshotFile << ": " << error << '\n';
        return 1;
    }
    std::cout << "Wrote " << line.screenshotFile << " after " << line.frames << " frames of "
              << engine.activeScene().name << '\n';
    return 0;
}
