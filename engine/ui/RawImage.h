#pragma once
#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

// A texture made at run time (the paint canvas) shown over the object's rectangle, tinted by
// the colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        Graphic::Reflect(t);
    }

protected:
    // One canvas unit per texture pixel.
    Vec2 NaturalSize() const override;
};

}  // namespace engine
