/*
 * Runs one germ's turn: enabling the object starts a timed fall, the trigger handler decides
 * between a hit, a kill and a pass, and the end of the fall puts the germ home and switches it
 * off. Leaving play only hides it, because the object has to stay active until its fall ends. The
 * next germ is released through GermManager at that same moment.
 */
#include "game/minigames/Germ.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/animation/Tweens.h"
#include "game/frontend/SoundManager.h"
#include "game/minigames/GermManager.h"

void Germ::Start() { Pos = transform().localPosition(); }

void Germ::OnEnable() {
    engine::Ref<Germ> self(this);
    engine::Tweens::MoveLocal(transform(), {transform().localPosition().x, kBottomY, 0}, kDescentSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->onCompleteTes();
        });
}

void Germ::onCompleteTes() {
    SetVisible(true);
    transform().SetLocalPosition(Pos);
    gameObject().SetActive(false);
}

void Germ::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    if (hit.CompareTag("Bullet")) {
        hitCount += 1;
        if (hitCount != kHitsToKill) return;
        // Leaving play comes before counting, so that on the last kill EndRun also switches off
        // the germ just released.
        LeavePlay();
        if (GermManager::instance) GermManager::instance->incrementNumber();
        if (SoundManager* sound = SoundManager::instance()) sound->PlayMonsterKillSound();
    } else if (hit.name() == "StartCollider") {
        LeavePlay();
    }
}

void Germ::LeavePlay() {
    hitCount = 0;
    SetVisible(false);
    if (GermManager::instance) GermManager::instance->PlayGerms();
}

void Germ::SetVisible(bool visible) const {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(visible);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(visible);
}
