#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "apps/desktop/SdlTexture.h"

struct SDL_Renderer;
namespace engine {
class Texture2D;
}

// The engine's own textures (the paint canvas, raw images, runtime sprites) on the graphics side:
// uploaded when first drawn and again whenever the engine says they changed (their version).
// The SDL textures keep the engine's row order, bottom row first, so an engine texture
// coordinate (u, v) is the same (u, v) on the SDL texture.
class EngineTextures {
public:
    explicit EngineTextures(SDL_Renderer& renderer) : renderer_(renderer) {}

    SDL_Texture* Get(const std::shared_ptr<engine::Texture2D>& texture);
    // Drops the uploads of textures the engine no longer holds.
    void Prune();

private:
    struct Upload {
        std::weak_ptr<engine::Texture2D> source;
        SdlTexture texture;
        uint64_t version = 0;
    };

    bool Refresh(engine::Texture2D& source, Upload& upload);

    SDL_Renderer& renderer_;
    std::map<const engine::Texture2D*, Upload> uploads_;
};
