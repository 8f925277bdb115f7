#pragma once
#include "engine/base/Color.h"

namespace engine {

class Object;

// Something whose colour a tween can animate (images, sprites, texts).
class TweenColorTarget {
public:
    virtual ~TweenColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
    // The scene thing the tween belongs to: the tween dies with it and is killed through it.
    virtual Object& TweenOwner() = 0;
};

}  // namespace engine
