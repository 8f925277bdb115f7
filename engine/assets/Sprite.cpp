/*
 * Sets up sprites; the whole-texture form passes on a rectangle of the texture's size, or an empty
 * one without a texture.
 */
#include "engine/assets/Sprite.h"

#include <utility>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, float pixelsPerUnit)
    : Sprite(texture, Rect{0, 0, texture ? float(texture->width()) : 0, texture ? float(texture->height()) : 0},
             {0.5f, 0.5f}, pixelsPerUnit) {}

// A scale of zero or less becomes 100, which keeps worldSize from dividing by zero.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

}  // namespace engine
