/*
 * Moves the plane along a fixed line and fires pooled bullets. Update starts one firing routine at
 * a time, and IsAlreadyFirring holds off the next until the wait ends, even if the control is
 * released and pressed again.
 */
#include "game/minigames/PlainDrag.h"

#include <cmath>

#include "engine/ui/Camera.h"
#include "engine/core/Singleton.h"
#include "game/minigames/GermManager.h"

namespace {
const char* const kFiringRoutine = "Delay";
}

void PlainDrag::Awake() { engine::ClaimSingleton(Instace, *this); }

void PlainDrag::Start() { rectTransform = GetComponent<engine::RectTransform>(); }

void PlainDrag::Update() {
    if (!AllowFire || IsAlreadyFirring) return;
    if (GermManager::instance && GermManager::instance->IsGameCompleted) return;
    StartCoroutine(kFiringRoutine, Delay());
}

void PlainDrag::OnDrag(engine::PointerEventData&) {
    if (std::fabs(transform().position().x) > kReachX) return;
    const auto pointer = engine::Camera::PointerWorldPoint();
    if (!pointer) return;
    const float x = pointer->x;
    // A pointer at x = 3 puts the plane at 1.11, inside the 1.12 limit tested above, so the next
    // drag is still accepted.
    const float onLine = std::fabs(x) <= kReachX ? x : (x > 0 ? kClampX : -kClampX);
    transform().SetPosition({onLine, kLineY, 0});
}

void PlainDrag::ResetPlain() {
    StopCoroutine(kFiringRoutine);
    AllowFire = false;
    // The stopped routine never reaches its own clearing of this flag; left set, it would block
    // Update for good.
    IsAlreadyFirring = false;
}

// The pool turns round before its last bullet, which therefore never flies; a bullet still in
// flight is not started again, and that shot is lost.
void PlainDrag::Fire() {
    if (Bullets.empty()) return;
    BulletNumber += 1;
    // With five bullets the slots run 1, 2, 3, 0, 1; with one, always 0.
    if (BulletNumber >= static_cast<int>(Bullets.size()) - 1) BulletNumber = 0;
    if (auto& bullet = Bullets[static_cast<size_t>(BulletNumber)]) bullet->SetActive(true);
}

engine::Routine PlainDrag::Delay() {
    Fire();
    IsAlreadyFirring = true;
    co_await engine::WaitForSeconds{fireDelay};
    IsAlreadyFirring = false;
}
