#include "game/clinic/Mask.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManager.h"

namespace {
constexpr float kSwellPerPass = 0.02f;
constexpr float kFadePerPass = 0.1f;
constexpr float kPassSeconds = 1;
constexpr float kVanishSeconds = 0.5f;
const char* const kEffect = "ScaleEffect";
}  // namespace

// The mask tool switches the mask's collider on as soon as it is dragged, before it has put the
// mask on: a finger rubbing the bare cheek until then must not use up a mask that is not there.
void Mask::OnMouseDrag() {
    if (!IsOn()) return;
    StartCoroutine(kEffect, ScaleEffect());
}

bool Mask::IsOn() const {
    const auto* image = GetComponent<engine::Image>();
    return image && image->enabled();
}

void Mask::StopScaleEffects() { StopCoroutine(kEffect); }

engine::Routine Mask::ScaleEffect() {
    for (bool firstPass = true;; firstPass = false) {
        if (!firstPass) {
            GameManager& manager = *GameManager::instance;
            if (auto& hint = LeftMask ? manager.LeftMaskIndicator : manager.RightMaskIndicator) hint->SetActive(false);
        }
        if (_count < 0) break;
        Rubbed();
        co_await engine::WaitForEndOfFrame{};
    }
    UsedUp();
}

// One pass of rubbing: a little of what is left is used, the mask swells and fades a step.
void Mask::Rubbed() {
    _count -= kRubPerPass;
    const float x = transform().localScale().x + kSwellPerPass;
    engine::Tweens::Scale(transform(), x, kPassSeconds);
    auto& image = *GetComponent<engine::Image>();
    engine::Tweens::ColorTo(image, {1, 1, 1, image.color.a - kFadePerPass}, kPassSeconds);
}

void Mask::UsedUp() {
    auto& image = *GetComponent<engine::Image>();
    engine::Tweens::ColorTo(image, {1, 1, 1, 0}, kVanishSeconds);
    image.raycastTarget = false;
    if (CallSent) return;
    CallSent = true;
    MaskDone();
}

// The many routines of one rub all get here; only the first reports.
void Mask::MaskDone() {
    GameManager& manager = *GameManager::instance;
    if (LeftMask) {
        if (manager.LeftMaskIndicator) manager.LeftMaskIndicator->SetActive(false);
        manager.LeftMask->SetActive(false);
    } else {
        manager.RightMask->SetActive(false);
        if (manager.RightMaskIndicator) manager.RightMaskIndicator->SetActive(false);
    }
    manager.toolTaskCompleted(true);
}
