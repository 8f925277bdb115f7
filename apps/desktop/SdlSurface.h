#pragma once
#include <memory>

struct SDL_Surface;

// An SDL surface that is freed with its owner.
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
