#include "game/clinic/OpenMouthSetting.h"

void OpenMouthSetting::Start() {
    Collect(gameObject());
    // One delayed call per body, each of which frees them all: as the mouth was set up.
    for (auto& body : RB) {
        body->simulated = false;
        Invoke("EnableRb", kHoldSeconds);
    }
}

void OpenMouthSetting::EnableRb() {
    for (auto& body : RB)
        if (body) body->simulated = true;
}

// The object itself first, then each child's subtree in child order.
void OpenMouthSetting::Collect(engine::GameObject& object) {
    for (auto* body : object.GetComponents<engine::Rigidbody2D>()) RB.emplace_back(body);
    for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i));
}
