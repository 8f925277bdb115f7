#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/TweenColorTarget.h"

namespace engine {

class RectTransform;

// Something the UI draws over its object's rectangle: images, raw images, texts. It is tinted by
// `color` (alpha included, which colour tweens animate). While `raycastTarget` is set it catches
// the pointer: the topmost such graphic under a press receives the UI events.
class Graphic : public Component, public TweenColorTarget {
public:
    Color color;
    bool raycastTarget = true;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

    void Awake() override { rectTransform(); }
    Graphic* AsGraphic() final { return this; }

    // The object's rectangle; one of the graphic's natural size is added when the object has none.
    RectTransform& rectTransform();
    // Whether this graphic catches a press at the world point now.
    bool CatchesHitAt(Vec2 world);

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    Object& TweenOwner() override { return *this; }

protected:
    // The size, in local units, of a rectangle added for this graphic.
    virtual Vec2 NaturalSize() const { return {100, 100}; }
};

}  // namespace engine
