#pragma once
#include <memory>

struct SDL_Texture;

// An SDL texture that is destroyed with its owner.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
