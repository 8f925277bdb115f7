#pragma once
#include <array>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// The rectangle of a UI object, in its own local units (canvas units under a canvas), placed on
// the object's position by its pivot and turned and scaled with its transform. A graphic adds one
// to an object that has none.
class RectTransform final : public Component {
public:
    Vec2 sizeDelta{100, 100};
    // The point of the rectangle that sits on the object's position, as a fraction of its size.
    Vec2 pivot{0.5f, 0.5f};

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("sizeDelta", &RectTransform::sizeDelta).field("pivot", &RectTransform::pivot);
    }

    // The rectangle in local units.
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    bool ContainsWorldPoint(Vec2 world) const;
};

}  // namespace engine
