/*
 * Builds overlay pieces as child objects: Rect creates the placed and sized object, and Box and
 * Label each add one graphic to it and return that graphic for further changes.
 */
#include "platform/OverlayParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

engine::GameObject& OverlayParts::Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                       engine::Vec2 at) {
    auto& rect = engine::GameObject::Create(name, &parent);
    rect.transform().SetLocalPosition({at.x, at.y, 0});
    rect.AddComponent<engine::RectTransform>().sizeDelta = size;
    return rect;
}

// `catchesHits` decides whether the image takes presses itself or lets them through to what lies
// under it.
engine::Image& OverlayParts::Box(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                 engine::Vec2 at, const std::string& sprite, engine::Color color, bool catchesHits) {
    auto& image = Rect(parent, name, size, at).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesHits;
    return image;
}

engine::Text& OverlayParts::Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                                  engine::Vec2 size, engine::Vec2 at, int fontSize, engine::Color color) {
    auto& label = Rect(parent, name, size, at).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    // Text lets hits through, so a press on a button's caption still lands on the button's box.
    label.raycastTarget = false;
    return label;
}

}  // namespace platform
