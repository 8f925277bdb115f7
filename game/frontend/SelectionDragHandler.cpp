/*
 * Carries a patient from the pointer to a chair. A drag stores the starting place, moves the
 * object with the pointer, then hands it to a return tween that keeps dragging blocked until it
 * reports back. Touching a chair goes another way: SitOn updates the shared SelectionController,
 * which seats the champion and brings the next patient, and this object is switched off.
 */
#include "game/frontend/SelectionDragHandler.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/animation/Tweens.h"
#include "game/frontend/PointerFollow.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SoundManager.h"

void SelectionDragHandler::Start() {
    // The resting scale is read once here, so OnEndDrag can shrink back to it whatever scale a
    // drag has reached.
    CurruntScale = transform().localScale();
    rectTransform = GetComponent<engine::RectTransform>();
}

void SelectionDragHandler::OnBeginDrag(engine::PointerEventData&) {
    if (DisableDrag) return;
    engine::Tweens::Scale(transform(), Scale, kScaleSeconds);
    // Taken anew for each accepted drag, so the patient returns to where this drag began.
    anchorPos = transform().localPosition().xy();
}

void SelectionDragHandler::OnDrag(engine::PointerEventData&) {
    if (DisableDrag) return;
    PointerFollow::PutUnderPointer(transform());
}

void SelectionDragHandler::OnEndDrag(engine::PointerEventData&) {
    // Blocks new drags until the return has finished; OnEnableDrag, called from the callback
    // below, lifts the block.
    DisableDrag = true;
    engine::Tweens::Scale(transform(), CurruntScale, kScaleSeconds);
    comeBack_ = PointerFollow::ComeBack(transform(), anchorPos, ComeBackspeed, comeBack_, [self = engine::Ref(this)] {
        // The callback runs later, so it holds a checked reference and does nothing when the
        // patient is gone.
        if (self) self->OnEnableDrag();
    });
}

void SelectionDragHandler::OnEnableDrag() { DisableDrag = false; }

void SelectionDragHandler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag("Chair")) SitOn(other.gameObject());
}

void SelectionDragHandler::SitOn(engine::GameObject& chair) {
    SelectionController* controller = SelectionController::Instance.get();
    if (!controller) return;
    // Counted before it is passed on: the first patient seated calls OnNextPatient(1).
    ++controller->TotalCharacterSettled;
    if (auto* stars = controller->starsParticles.get()) {
        stars->transform().SetPosition(chair.transform().position());
        stars->Play();
    }
    controller->SitChampion(controller->getNumberofChampion(name()), chair);
    // With its collider off, a taken chair triggers no further seating.
    if (auto* box = chair.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* sound = SoundManager::instance()) sound->PlayParticleSound();
    if (controller->TotalCharacterSettled <= SelectionController::kChairs)
        controller->OnNextPatient(controller->TotalCharacterSettled);
    gameObject().SetActive(false);
}
