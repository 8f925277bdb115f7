#include "game/frontend/PuzzleSceneDragHandler.h"

#include "engine/physics/Collider2D.h"
#include "engine/animation/Tweens.h"
#include "game/clinic/GrabTool.h"
#include "game/frontend/PointerFollow.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/ToolAssamblyManager.h"

namespace {
engine::GameObject* Hand() {
    ToolAssamblyManager* manager = ToolAssamblyManager::Instance.get();
    return manager ? manager->HandAnimation.get() : nullptr;
}
}  // namespace

void PuzzleSceneDragHandler::Start() { rectTransform = GetComponent<engine::RectTransform>(); }

void PuzzleSceneDragHandler::OnBeginDrag(engine::PointerEventData&) {
    if (!DisableDrag) anchorPos = transform().localPosition().xy();
    PointHandAtOutline();
}

void PuzzleSceneDragHandler::PointHandAtOutline() const {
    engine::GameObject* hand = Hand();
    if (!hand) return;
    hand->SetActive(true);
    engine::GameObject* handle = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    const GrabTool* grab = handle ? handle->GetComponent<GrabTool>() : nullptr;
    if (!grab || !grab->Indicator) return;
    engine::Tweens::MoveLocal(hand->transform(), grab->Indicator->transform().localPosition(), kHandMoveSeconds);
}

void PuzzleSceneDragHandler::OnDrag(engine::PointerEventData&) {
    if (DisableDrag) return;
    PointerFollow::PutUnderPointer(transform());
    isCollisionAllowed = true;
}

void PuzzleSceneDragHandler::OnEndDrag(engine::PointerEventData&) {
    DisableDrag = true;
    comeBack_ = PointerFollow::ComeBack(transform(), anchorPos, ComeBackspeed, comeBack_, [self = engine::Ref(this)] {
        if (self) self->OnEnableDrag();
    });
    isCollisionAllowed = false;
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
}

void PuzzleSceneDragHandler::OnEnableDrag() { DisableDrag = false; }

void PuzzleSceneDragHandler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isCollisionAllowed || !other.CompareTag("Tool") || other.name() != name()) return;
    Place(other.gameObject());
}

void PuzzleSceneDragHandler::Place(engine::GameObject& outline) {
    ToolAssamblyManager* manager = ToolAssamblyManager::Instance.get();
    if (manager && manager->StarsParticles) {
        manager->StarsParticles->transform().SetPosition(outline.transform().position());
        manager->StarsParticles->Play();
    }
    if (manager) manager->ToolCount();
    // The placed tool takes over from the piece where it stands; the scene keeps the colliders of
    // pieces and outlines small, so that is close to the outline's middle.
    if (outline.childCount() > 0) {
        engine::GameObject& placed = *outline.GetChild(0);
        placed.transform().SetPosition(transform().position());
        placed.SetActive(true);
    }
    gameObject().SetActive(false);
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
    if (auto* sound = SoundManager::instance()) sound->PlayParticleSound();
}
