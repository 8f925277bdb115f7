#pragma once
#include <memory>
#include <optional>
#include <string>

#include "apps/desktop/MixerAudio.h"
#include "apps/desktop/SceneRenderer.h"
#include "apps/desktop/SdlSession.h"

class SdlInput;

// The game's portrait window (resizable, the 9:16 frame between bars; F11 full screen) with its
// sound. Opened once per run and attached to each engine the run makes.
class DesktopWindow {
public:
    // Nothing, after one line on stdout saying why, when there is no display to open it on.
    static std::unique_ptr<DesktopWindow> Open();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // For an engine just made: the synthesized clips' lengths, the window's sound and its size.
    void Attach();
    // Takes the window's events (and hands them to `input`, when given); false when the player
    // asked to leave (closing the window, Escape).
    bool HandleEvents(SdlInput* input);
    // Draws the running scene and shows it.
    void Present();

private:
    explicit DesktopWindow(std::unique_ptr<SdlSession> session);
    void UpdateSizes(SdlInput* input);

    std::unique_ptr<SdlSession> session_;
    std::optional<MixerAudio> audio_;
    std::unique_ptr<SceneRenderer> renderer_;
};
