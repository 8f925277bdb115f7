/*
 * Frees surfaces here, so the header needs only a forward declaration.
 */
#include "apps/desktop/SdlSurface.h"

#include <SDL.h>

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
