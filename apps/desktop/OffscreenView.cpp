/*
 * Renders scenes without a visible window and returns them as pixels. Open() creates the SDL
 * session and matches the engine's screen to it; each Capture() then draws and copies the result
 * out.
 */
#include "apps/desktop/OffscreenView.h"

#include <SDL.h>

#include "engine/ui/Screen.h"

std::unique_ptr<OffscreenView> OffscreenView::Open(int width, int height, const std::filesystem::path& contentDirectory,
                                                   std::string& error) {
    auto session = SdlSession::Open(SdlSession::Kind::Offscreen, width, height, error);
    if (!session) return nullptr;
    engine::Screen::SetSize(width, height);
    return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(session), width, height, contentDirectory));
}

// session_ must be declared before renderer_, which is built from the session's SDL renderer and
// is destroyed first.
OffscreenView::OffscreenView(std::unique_ptr<SdlSession> session, int width, int height,
                             const std::filesystem::path& contentDirectory)
    : session_(std::move(session)), renderer_(session_->renderer(), contentDirectory), width_(width), height_(height) {}

FramePixels OffscreenView::Capture() {
    renderer_.Draw();
    FramePixels frame{width_, height_, std::vector<engine::Color32>(static_cast<size_t>(width_) * height_)};
    // Rows are packed at four bytes per pixel: a 540-pixel width gives a pitch of 2160.
    SDL_RenderReadPixels(&session_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), width_ * 4);
    return frame;
}
