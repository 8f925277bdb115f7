/*
 * Writes a captured frame to a PNG file through a temporary SDL surface.
 */
#include "apps/desktop/FramePixels.h"

#include <SDL.h>
#include <SDL_image.h>

bool FramePixels::SavePng(const std::filesystem::path& file, std::string& error) const {
    // The surface borrows `pixels` without copying, so freeing it below leaves the frame's memory
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::Color32*>(pixels.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return saved;
}
