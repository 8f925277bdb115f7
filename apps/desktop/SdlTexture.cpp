/*
 * Destroys textures here, so the header needs only a forward declaration.
 */
#include "apps/desktop/SdlTexture.h"

#include <SDL.h>

void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
