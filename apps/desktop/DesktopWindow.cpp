#include "apps/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "apps/HeadlessRunner.h"
#include "apps/desktop/SdlInput.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Screen.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/Network.h"
#include "platform/ToastOverlay.h"

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// The tallest 9:16 window that fits the screen with room for the window's title bar.
void PortraitWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(320, usable.h * 9 / 10);
    width = height * 9 / 16;
}

// The N key takes the phone off the network and back, to see what a player without one sees.
void ToggleNetwork() {
    const bool reachable = !platform::Network::IsReachable();
    PlugInNetwork(reachable);
    platform::ToastOverlay::Show(reachable ? "Network on" : "Network off (press N to switch it on)",
                                 platform::ToastOverlay::kShortSeconds);
}

// The phone tells the ad SDK of the game leaving the screen and coming back (an app-open ad may
// greet the player then): the window losing and gaining the focus, or the H key, the phone's home
// button pressed and the game opened again.
void NotifyAppState(platform::AdmobSdk::AppState state) {
    if (auto* admob = dynamic_cast<platform::DesktopAdmobSdk*>(&platform::AdmobSdk::Current()))
        admob->NotifyAppState(state);
}

// Handles the window's own events; false when the player asked to leave.
bool HandleWindowEvent(const SDL_Event& event, SDL_Window& window) {
    using AppState = platform::AdmobSdk::AppState;
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyAppState(AppState::Background);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) NotifyAppState(AppState::Foreground);
    }
    if (event.type != SDL_KEYDOWN) return true;
    if (event.key.keysym.sym == SDLK_h) {
        NotifyAppState(AppState::Background);
        NotifyAppState(AppState::Foreground);
    }
    if (event.key.keysym.sym == SDLK_ESCAPE) return false;
    if (event.key.keysym.sym == SDLK_F11) {
        const bool fullscreen = SDL_GetWindowFlags(&window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(&window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (event.key.keysym.sym == SDLK_n) ToggleNetwork();
    return true;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open() {
    if (!HasDisplay()) {
        std::cout << "No display (DISPLAY and WAYLAND_DISPLAY are unset): the window is not available, playing headless.\n";
        return nullptr;
    }
    int width = 0, height = 0;
    PortraitWindowSize(width, height);
    std::string error;
    auto session = SdlSession::Open(SdlSession::Kind::OnScreen, width, height, error);
    if (!session) {
        std::cout << "Cannot open a window (" << error << "): playing headless.\n";
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(session)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<SdlSession> session) : session_(std::move(session)) {
    if (session_->hasAudio()) audio_.emplace();
}

DesktopWindow::~DesktopWindow() { engine::AudioBackend::Use(nullptr); }

void DesktopWindow::Attach() {
    MixerAudio::RegisterClipLengths();
    if (audio_) engine::AudioBackend::Use(&*audio_);
    if (!renderer_) renderer_ = std::make_unique<SceneRenderer>(session_->renderer(), engine::Engine::Current().contentDirectory());
    UpdateSizes(nullptr);
}

bool DesktopWindow::HandleEvents(SdlInput* input) {
    UpdateSizes(input);
    bool playing = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        playing = playing && HandleWindowEvent(event, session_->window());
        if (input) input->Handle(event);
    }
    return playing;
}

void DesktopWindow::Present() {
    renderer_->Draw();
    SDL_RenderPresent(&session_->renderer());
}

// The engine's screen is the window's drawable area in pixels, high-DPI included.
void DesktopWindow::UpdateSizes(SdlInput* input) {
    int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(&session_->renderer(), &width, &height);
    SDL_GetWindowSize(&session_->window(), &windowWidth, &windowHeight);
    if (width != engine::Screen::width() || height != engine::Screen::height()) engine::Screen::SetSize(width, height);
    if (input) input->SetSizes(windowWidth, windowHeight, width, height);
}
