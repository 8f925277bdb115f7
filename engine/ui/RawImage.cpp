/*
 * Takes the natural size from the texture's pixels, or from Graphic without a texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Texture2D.h"

namespace engine {

Vec2 RawImage::NaturalSize() const {
    if (!texture) return Graphic::NaturalSize();
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace engine
