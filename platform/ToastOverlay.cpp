#include "platform/ToastOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"

namespace platform {

void ToastOverlay::Show(const std::string& message, float seconds) {
    if (!engine::Engine::HasCurrent()) return;
    if (engine::GameObject* shown = engine::GameObject::Find(kObjectName)) engine::GameObject::Destroy(shown);
    auto& root = engine::GameObject::Create(kObjectName);
    root.AddComponent<engine::Canvas>();
    auto& toast = root.AddComponent<ToastOverlay>();
    toast.hideAt_ = engine::Time::unscaledTime() + seconds;

    auto& box = engine::GameObject::Create("Box", &root);
    box.transform().SetLocalPosition({0, -640, 0});
    box.AddComponent<engine::RectTransform>().sizeDelta = {860, 150};
    auto& image = box.AddComponent<engine::Image>();
    image.sprite = "panel_popup";
    image.color = {0.15f, 0.15f, 0.15f, 0.85f};
    image.raycastTarget = false;

    auto& label = engine::GameObject::Create("Text", &box);
    label.AddComponent<engine::RectTransform>().sizeDelta = {800, 130};
    auto& text = label.AddComponent<engine::Text>();
    text.text = message;
    text.color = {1, 1, 1, 1};
    text.raycastTarget = false;
    engine::GameObject::DontDestroyOnLoad(&root);
}

void ToastOverlay::Update() {
    if (engine::Time::unscaledTime() >= hideAt_) engine::GameObject::Destroy(&gameObject());
}

}  // namespace platform
