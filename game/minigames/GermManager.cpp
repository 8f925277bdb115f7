/*
 * Keeps the score of a shooting run and hands out germs from a pool in rotation. Enabling a germ
 * is what makes it fall; germs leaving play call PlayGerms for the next one, and kills arrive
 * through incrementNumber. The kill that ends the run starts a chain of tweens: the plane flies
 * off, the popup shrinks, and delay returns control to the clinic tool.
 */
#include "game/minigames/GermManager.h"

#include "engine/base/Random.h"
#include "engine/core/Singleton.h"
#include "engine/animation/Tweens.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/minigames/CurrentClinicTool.h"
#include "game/minigames/PlainDrag.h"

using engine::GameObject;

void GermManager::Awake() { engine::ClaimSingleton(instance, *this); }

void GermManager::Start() {
    DrawRun();
    KilledGerms = 0;
}

// The kill target and the germ to start with; the last germ of the pool is never the first.
void GermManager::DrawRun() {
    TotalGerms = engine::Random::Range(kFewestGerms, kMostGerms);
    CurruntGermValue = engine::Random::Range(0, static_cast<int>(germsArray.size()) - 2);
}

// The new target is drawn before ShowProgress, which divides by it. Physics on RB stays off until
// PlayGerms releases the first germ.
void GermManager::resetPlaneValue() {
    DrawRun();
    KilledGerms = 0;
    if (RB) RB->simulated = false;
    IsGameCompleted = false;
    ShowProgress();
    if (DragablePlane) {
        DragablePlane->SetActive(true);
        if (auto* plane = DragablePlane->GetComponent<PlainDrag>()) plane->ResetPlain();
    }
    if (SimplePlane) SimplePlane->SetActive(false);
}

void GermManager::PlayGerms() {
    if (germsArray.empty()) return;
    if (RB && !RB->simulated) RB->simulated = true;
    if (GameObject* germ = germsArray[static_cast<size_t>(CurruntGermValue)].get()) germ->SetActive(true);
    // The index moves on even past an empty slot and wraps at the end: in a pool of 10, germ 9 is
    // followed by germ 0.
    CurruntGermValue += 1;
    if (CurruntGermValue == static_cast<int>(germsArray.size())) CurruntGermValue = 0;
}

// With a target of 8, kills one to eight raise the count to 8 and fill the bar; the ninth finds
// them equal and ends the run.
void GermManager::incrementNumber() {
    if (KilledGerms == TotalGerms)
        EndRun();
    else
        KilledGerms += 1;
    ShowProgress();
}

void GermManager::ShowProgress() {
    if (Filling) Filling->fillAmount = static_cast<float>(KilledGerms) / static_cast<float>(TotalGerms);
}

// The germs vanish and the player's plane hands over to its stand-in, which takes off upward.
void GermManager::EndRun() {
    IsGameCompleted = true;
    for (auto& germ : germsArray)
        if (germ) germ->SetActive(false);
    if (!DragablePlane || !SimplePlane) return;
    DragablePlane->SetActive(false);
    SimplePlane->transform().SetPosition(DragablePlane->transform().position());
    DragablePlane->transform().SetPosition({0, kPlaneLineY, 0});
    SimplePlane->SetActive(true);
    engine::Ref<GermManager> self(this);
    engine::Transform& plane = SimplePlane->transform();
    engine::Tweens::MoveLocal(plane, plane.localPosition() + engine::Vec3{0, kFlyOffRise, 0}, kFlyOffSeconds)
        .SetDelay(kFlyOffDelay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (self) self->onCompleteMiniGame();
        });
}

void GermManager::onCompleteMiniGame() {
    GameManager* manager = GameManager::instance.get();
    GameObject* popup = manager && manager->MiniGamePlane ? manager->MiniGamePlane->GetChild(1) : nullptr;
    // Without a popup to shrink there is no tween to wait for, so the closing step runs at once.
    if (!popup) return delay();
    engine::Ref<GermManager> self(this);
    engine::Tweens::Scale(popup->transform(), 0, kPopupSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) self->delay();
    });
}

void GermManager::delay() {
    GameManager* manager = GameManager::instance.get();
    if (manager && manager->MiniGamePlane) manager->MiniGamePlane->SetActive(false);
    if (GameManagerDragHandler* tool = CurrentClinicToolHandler()) tool->resumeGamePlayAfterHoleFillingMiniGame();
}
