#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "apps/desktop/FramePixels.h"
#include "apps/desktop/SceneRenderer.h"
#include "apps/desktop/SdlSession.h"

// The game drawn without a display (SDL's offscreen driver and software renderer), for
// screenshots and for tests of what the window shows. Opening it sets the engine's screen size.
class OffscreenView {
public:
    // Nothing, with `error` saying why, when SDL cannot draw offscreen.
    static std::unique_ptr<OffscreenView> Open(int width, int height, const std::filesystem::path& contentDirectory,
                                               std::string& error);

    // Draws the running engine's scene and reads the frame back.
    FramePixels Capture();
    // Draws the running engine's scene, as the window does each frame.
    void Draw() { renderer_.Draw(); }

private:
    OffscreenView(std::unique_ptr<SdlSession> session, int width, int height, const std::filesystem::path& contentDirectory);

    std::unique_ptr<SdlSession> session_;
    SceneRenderer renderer_;
    int width_, height_;
};
