/*
 * Builds the toast as one root object with a canvas, this component, a box and its label. Show
 * sets hideAt_ from unscaled time, and Update destroys the root once that moment is reached.
 */
#include "platform/ToastOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "platform/OverlayParts.h"

namespace platform {

void ToastOverlay::Show(const std::string& message, float seconds) {
    if (!engine::Engine::HasCurrent()) return;
    // Finding the old toast by its object name is what lets a new one replace it.
    if (engine::GameObject* shown = engine::GameObject::Find(kObjectName)) engine::GameObject::Destroy(shown);
    auto& root = engine::GameObject::Create(kObjectName);
    root.AddComponent<engine::Canvas>();
    auto& toast = root.AddComponent<ToastOverlay>();
    toast.hideAt_ = engine::Time::unscaledTime() + seconds;

    auto& box = OverlayParts::Box(root, "Box", {860, 150}, {0, -640}, "panel_popup", {0.15f, 0.15f, 0.15f, 0.85f},
                                  false);
    OverlayParts::Label(box.gameObject(), "Text", message, {800, 130}, {0, 0}, 40, {1, 1, 1, 1});
    engine::GameObject::DontDestroyOnLoad(&root);
}

void ToastOverlay::Update() {
    if (engine::Time::unscaledTime() >= hideAt_) engine::GameObject::Destroy(&gameObject());
}

}  // namespace platform
