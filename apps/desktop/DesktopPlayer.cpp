#include "apps/desktop/DesktopPlayer.h"

#include <SDL.h>

#include <algorithm>

#include "apps/HeadlessRunner.h"
#include "apps/desktop/DesktopWindow.h"
#include "apps/desktop/SdlInput.h"
#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/ui/Input.h"
#include "platform/Browser.h"

namespace {

// Frames the engine may catch up after a stall before it lets the lost time go.
constexpr double kLongestCatchUp = 0.25;

// The window's input, plugged into the engine for one run and taken out after it.
struct PluggedInput {
    explicit PluggedInput(std::unique_ptr<SdlInput> input) { engine::Input::SetBackend(std::move(input)); }
    ~PluggedInput() { engine::Input::SetBackend(nullptr); }
    PluggedInput(const PluggedInput&) = delete;
    PluggedInput& operator=(const PluggedInput&) = delete;
};

}  // namespace

std::optional<int> RunDesktop(const CommandLine& line) {
    auto window = DesktopWindow::Open();
    if (!window) return std::nullopt;
    engine::Engine engine;
    window->Attach();
    auto ownedInput = std::make_unique<SdlInput>();
    SdlInput& input = *ownedInput;
    const PluggedInput plugged(std::move(ownedInput));
    window->HandleEvents(&input);
    if (!StartGame(engine, line)) return kCannotStart;
    platform::Browser::UseSystemBrowser();

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    double behind = 0;
    while (window->HandleEvents(&input) && !engine::Application::quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        behind = std::min(behind + static_cast<double>(now - previous) / ticksPerSecond, kLongestCatchUp);
        previous = now;
        // Fixed frames of 1/60 s, as many as real time asks for.
        for (; behind >= engine::Engine::kFrameSeconds; behind -= engine::Engine::kFrameSeconds) engine.Step();
        window->Present();
        if (behind < engine::Engine::kFrameSeconds / 2) SDL_Delay(1);
    }
    return 0;
}
