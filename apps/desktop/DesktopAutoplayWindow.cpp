/*
 * Shows autoplay frames in a desktop window and paces them to the engine's frame length. Present()
 * handles window events, draws, then sleeps until the deadline kept in nextFrame_.
 */
#include "apps/desktop/DesktopAutoplayWindow.h"

#include <SDL.h>

#include "engine/Engine.h"

namespace {
// Behind by more than this (a slow drawing, a stall), the pace starts afresh instead of racing.
constexpr double kLongestCatchUpSeconds = 0.25;
}  // namespace

std::unique_ptr<DesktopAutoplayWindow> DesktopAutoplayWindow::Open() {
    auto window = DesktopWindow::Open();
    if (!window) return nullptr;
    return std::unique_ptr<DesktopAutoplayWindow>(new DesktopAutoplayWindow(std::move(window)));
}

void DesktopAutoplayWindow::Attach() { window_->Attach(); }

bool DesktopAutoplayWindow::Present() {
    if (!window_->HandleEvents(nullptr)) return false;
    window_->Present();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto frameTicks = static_cast<std::uint64_t>(ticksPerSecond * engine::Engine::kFrameSeconds);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + static_cast<std::uint64_t>(ticksPerSecond * kLongestCatchUpSeconds))
        nextFrame_ = now;
    // Stepping from the old deadline rather than from `now` lets the next frame absorb a late
    // wake-up: waking 2 ms late shortens the next wait by 2 ms.
    nextFrame_ += frameTicks;
    while (SDL_GetPerformanceCounter() < nextFrame_) SDL_Delay(1);
    return true;
}
