#pragma once
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/base/Vec2.h"

namespace engine {

// A rectangle of a texture shown as a picture. `rect` is in texture pixels, from the bottom-left.
class Sprite {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    // A sprite showing the whole texture.
    explicit Sprite(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100);
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit = 100);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // Pivot as a fraction of the rectangle (0.5, 0.5: the centre).
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
