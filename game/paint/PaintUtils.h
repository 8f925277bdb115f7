#pragma once
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Color.h"

namespace Painting {

// Texture helpers: sprites to textures, reading back a texture the CPU cannot read, rotating,
// mirroring, inverting and colouring. Each returns a new texture.
class PaintUtils {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    // The sprite's whole source texture (not only its rectangle), as 32-bit ARGB.
    static TexturePtr ConvertSpriteToTexture2D(const engine::Sprite& sr);
    // A CPU-readable copy, made on the graphics side.
    static TexturePtr ReadUnreadableTexture(const engine::Texture2D& texture);
    // Rotated by `angle` degrees about the centre; corners that come from outside are transparent.
    static TexturePtr RotateTexture(const engine::Texture2D& tex, float angle);
    static float rot_x(float angle, float x, float y);
    static float rot_y(float angle, float x, float y);
    // Every channel, alpha included, is 1 minus the source's.
    static TexturePtr InvertTextureForMask(const engine::Texture2D& mainTexture);
    // Mirrored left to right.
    static TexturePtr FlippTexture(const engine::Texture2D& original);
    // `c` times the base texture's colours, channel by channel.
    static TexturePtr CombineColorAndTex(int width, int height, engine::Color c, const engine::Texture2D& baseTexture);
    static TexturePtr GenerateColoredTex(int width, int height, engine::Color c);
};

}  // namespace Painting
