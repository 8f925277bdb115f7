#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

// SDL2 and its image, font and mixer libraries, opened for one run with a window and its renderer.
// An on-screen session is a resizable, high-DPI aware portrait window; an offscreen one uses SDL's
// offscreen video driver and the software renderer, so screenshots need no display.
class SdlSession {
public:
    enum class Kind { OnScreen, Offscreen };

    // Nothing, with `error` saying why, when SDL cannot open a display or a renderer.
    static std::unique_ptr<SdlSession> Open(Kind kind, int width, int height, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    SDL_Window& window() const { return *window_; }
    SDL_Renderer& renderer() const { return *renderer_; }
    // False when no audio device could be opened: the game then plays silently.
    bool hasAudio() const { return audio_; }

private:
    SdlSession() = default;
    bool OpenAudio();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool audio_ = false;
};
