#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {

// The pieces the stand-ins' overlays (consent form, toast, test ads) are made of, in canvas units
// relative to their parent's centre.
class OverlayParts {
public:
    static engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                    engine::Vec2 at);
    static engine::Image& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                              engine::Vec2 at, const std::string& sprite, engine::Color color, bool catchesHits);
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               engine::Vec2 size, engine::Vec2 at, int fontSize, engine::Color color);
};

}  // namespace platform
