#include "apps/desktop/DesktopPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "apps/HeadlessRunner.h"
#include "apps/desktop/MixerAudio.h"
#include "apps/desktop/SceneRenderer.h"
#include "apps/desktop/SdlInput.h"
#include "apps/desktop/SdlSession.h"
#include "engine/Engine.h"
#include "platform/Browser.h"
#include "platform/Network.h"
#include "platform/ToastOverlay.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Application.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {

// Frames the engine may catch up after a stall before it lets the lost time go.
constexpr double kLongestCatchUp = 0.25;

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// The tallest 9:16 window that fits the screen with room for the window's title bar.
void PortraitWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(320, usable.h * 9 / 10);
    width = height * 9 / 16;
}

// The engine's screen is the window's drawable area in pixels, high-DPI included.
void UpdateSizes(SdlSession& session, SdlInput& input) {
    int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(&session.renderer(), &width, &height);
    SDL_GetWindowSize(&session.window(), &windowWidth, &windowHeight);
    if (width != engine::Screen::width() || height != engine::Screen::height()) engine::Screen::SetSize(width, height);
    input.SetSizes(windowWidth, windowHeight, width, height);
}

// The N key takes the phone off the network and back, to see what a player without one sees.
void ToggleNetwork() {
    const bool reachable = !platform::Network::IsReachable();
    PlugInNetwork(reachable);
    platform::ToastOverlay::Show(reachable ? "Network on" : "Network off (press N to switch it on)",
                                 platform::ToastOverlay::kShortSeconds);
}

// Handles the window's own events; false when the player asked to leave.
bool HandleWindowEvent(const SDL_Event& event, SDL_Window& window) {
    if (event.type == SDL_QUIT) return false;
    if (event.type != SDL_KEYDOWN) return true;
    if (event.key.keysym.sym == SDLK_ESCAPE) return false;
    if (event.key.keysym.sym == SDLK_F11) {
        const bool fullscreen = SDL_GetWindowFlags(&window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(&window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (event.key.keysym.sym == SDLK_n) ToggleNetwork();
    return true;
}

// The window's input and sound, plugged into the engine for one run and taken out after it.
struct PluggedBackends {
    PluggedBackends(std::unique_ptr<SdlInput> input, MixerAudio* audio) {
        engine::Input::SetBackend(std::move(input));
        if (audio) engine::AudioBackend::Use(audio);
    }
    ~PluggedBackends() {
        engine::AudioBackend::Use(nullptr);
        engine::Input::SetBackend(nullptr);
    }
    PluggedBackends(const PluggedBackends&) = delete;
    PluggedBackends& operator=(const PluggedBackends&) = delete;
};

}  // namespace

std::optional<int> RunDesktop(const CommandLine& line) {
    if (!HasDisplay()) {
        std::cout << "No display (DISPLAY and WAYLAND_DISPLAY are unset): the window is not available, playing headless.\n";
        return std::nullopt;
    }
    int width = 0, height = 0;
    PortraitWindowSize(width, height);
    std::string error;
    auto session = SdlSession::Open(SdlSession::Kind::OnScreen, width, height, error);
    if (!session) {
        std::cout << "Cannot open a window (" << error << "): playing headless.\n";
        return std::nullopt;
    }
    engine::Engine engine;
    MixerAudio::RegisterClipLengths();
    std::optional<MixerAudio> audio;
    if (session->hasAudio()) audio.emplace();
    auto ownedInput = std::make_unique<SdlInput>();
    SdlInput& input = *ownedInput;
    const PluggedBackends plugged(std::move(ownedInput), audio ? &*audio : nullptr);
    UpdateSizes(*session, input);
    if (!StartGame(engine, line)) return kCannotStart;
    platform::Browser::UseSystemBrowser();
    SceneRenderer renderer(session->renderer(), engine.contentDirectory());

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    double behind = 0;
    bool playing = true;
    while (playing && !engine::Application::quitRequested()) {
        UpdateSizes(*session, input);
        for (SDL_Event event; SDL_PollEvent(&event);) {
            playing = playing && HandleWindowEvent(event, session->window());
            input.Handle(event);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        behind = std::min(behind + static_cast<double>(now - previous) / ticksPerSecond, kLongestCatchUp);
        previous = now;
        // Fixed frames of 1/60 s, as many as real time asks for.
        for (; behind >= engine::Engine::kFrameSeconds; behind -= engine::Engine::kFrameSeconds) engine.Step();
        renderer.Draw();
        SDL_RenderPresent(&session->renderer());
        if (behind < engine::Engine::kFrameSeconds / 2) SDL_Delay(1);
    }
    return 0;
}
