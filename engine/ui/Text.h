#pragma once
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A line or paragraph of text, centred in the object's rectangle and wrapped at its width.
class Text : public Graphic {
public:
    std::string text;
    // Letter height in canvas units.
    int fontSize = 40;

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        Graphic::Reflect(t);
        t.field("text", &Text::text).field("fontSize", &Text::fontSize);
    }
};

}  // namespace engine
