#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A picture on the UI: the art named by `sprite` (content/art/NAME.svg), or a sprite made at run
// time, stretched over the object's rectangle and tinted by the colour.
class Image final : public Graphic {
public:
    std::string sprite;
    // Drawn instead of `sprite` while set.
    std::shared_ptr<Sprite> runtimeSprite;
    // The part of the picture shown, from 0 to 1, filled from the left.
    float fillAmount = 1;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        Graphic::Reflect(t);
        t.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount);
    }

    // Sizes the rectangle to the picture's own size; without a known size it stays as it is.
    void SetNativeSize();

protected:
    Vec2 NaturalSize() const override;

private:
    // Canvas units, for the runtime sprite or the named art.
    std::optional<Vec2> SpriteSize() const;
};

}  // namespace engine
