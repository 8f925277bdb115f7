#include "engine/ui/Image.h"

#include "engine/assets/ArtLibrary.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Canvas units per world unit of a sprite: a sprite pixel is a canvas unit at 100 pixels per unit.
constexpr float kCanvasUnitsPerSpriteUnit = 100;
}  // namespace

std::optional<Vec2> Image::SpriteSize() const {
    if (runtimeSprite) return runtimeSprite->worldSize() * kCanvasUnitsPerSpriteUnit;
    if (sprite.empty()) return std::nullopt;
    return ArtLibrary::NativeSize(sprite);
}

void Image::SetNativeSize() {
    if (auto size = SpriteSize()) rectTransform().sizeDelta = *size;
}

Vec2 Image::NaturalSize() const { return SpriteSize().value_or(Graphic::NaturalSize()); }

}  // namespace engine
