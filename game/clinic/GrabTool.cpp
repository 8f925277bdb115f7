/*
 * Start remembers the parent's scale at rest and switches its collider off. A press grows the
 * parent towards Scale with the collider on, and a release undoes both.
 */
#include "game/clinic/GrabTool.h"

#include "engine/animation/Tweens.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/frontend/SoundManager.h"

namespace {
constexpr float kGrowSeconds = 0.3f;
}

void GrabTool::Start() {
    OldScale = Held().transform().localScale();
    SetHeldColliderEnabled(false);
}

void GrabTool::OnMouseDown() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayItemPickSound();
    ResizeTo(Scale);
    SetHeldColliderEnabled(true);
}

void GrabTool::OnMouseUp() {
    ResizeTo(OldScale);
    SetHeldColliderEnabled(false);
}

void GrabTool::ResizeTo(engine::Vec3 scale) {
    // At most one resize runs at a time: a tween still alive is killed first, so two never pull on
    // the same scale.
    if (auto running = resize_.lock()) running->Kill();
    resize_ = engine::Tweens::Scale(Held().transform(), scale, kGrowSeconds).shared_from_this();
}

void GrabTool::SetHeldColliderEnabled(bool enabled) const {
    if (auto* collider = Held().GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(enabled);
}
