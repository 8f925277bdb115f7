#include "apps/desktop/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include "apps/desktop/SoundSynth.h"
#include "engine/base/Log.h"

namespace {

// Each size a picture is drawn at is a texture of its own, and a picture that grows or shrinks makes
// a new one every frame (a panel popping up: twenty of up to a megabyte). By default the C library
// hands such blocks back to the system when they are freed, and the next frame faults every page of
// them in again, which costs more than the stretch itself; kept, they are reused at once.
void KeepFreedPictureMemory() {
    constexpr int kLargeBlock = 32 << 20;  // blocks below this come from the heap (its largest setting)...
    constexpr int kKeptTop = 256 << 20;    // ...which keeps this much free memory before it shrinks
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
}

}  // namespace

std::unique_ptr<SdlSession> SdlSession::Open(Kind kind, int width, int height, std::string& error) {
    KeepFreedPictureMemory();
    if (kind == Kind::Offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch screens give real touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlSession> session(new SdlSession);
    const Uint32 flags = kind == Kind::OnScreen ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    session->window_ = SDL_CreateWindow("Dentist", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (session->window_) {
        const Uint32 rendererFlags = kind == Kind::OnScreen ? SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
        session->renderer_ = SDL_CreateRenderer(session->window_, -1, rendererFlags);
        if (!session->renderer_ && kind == Kind::OnScreen)
            session->renderer_ = SDL_CreateRenderer(session->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!session->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(session->renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    if (kind == Kind::OnScreen) session->audio_ = session->OpenAudio();
    return session;
}

bool SdlSession::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SoundSynth::sampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        engine::Log::Warning(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + ")");
        return false;
    }
    Mix_AllocateChannels(32);
    return true;
}

SdlSession::~SdlSession() {
    if (audio_) Mix_CloseAudio();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
}
