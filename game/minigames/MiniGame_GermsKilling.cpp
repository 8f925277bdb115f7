/*
 * Counts tapped germs and cleared pimples, and uses the two counts to open the wound and then to
 * close the game. Physics stays off from Start until OnRbSimulation. Each germ tap has to reach
 * KillGerm before EnableWoundLiquid, which reads the count the former has just raised. The last
 * pimple starts a delayed close that ends by resuming the current clinic tool.
 */
#include "game/minigames/MiniGame_GermsKilling.h"

#include "engine/ui/Button.h"
#include "engine/core/Singleton.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/SoundManager.h"
#include "game/minigames/CurrentClinicTool.h"

using engine::GameObject;

void MiniGame_GermsKilling::Awake() { engine::ClaimSingleton(Instance, *this); }

void MiniGame_GermsKilling::Start() { SetSimulated(false); }

void MiniGame_GermsKilling::SetSimulated(bool simulated) {
    for (auto& body : Rigidbodies)
        if (body) body->simulated = simulated;
}

void MiniGame_GermsKilling::OnRbSimulation() { SetSimulated(true); }

void MiniGame_GermsKilling::KillGerm(engine::Ref<engine::Image> Img) {
    if (!Img) return;
    GameObject& germ = Img->gameObject();
    // Image and button are disabled, not the whole object, so the child shown next stays visible
    // and the germ's button takes no second tap.
    Img->SetEnabled(false);
    if (auto* button = germ.GetComponent<engine::Button>()) button->SetEnabled(false);
    if (GameObject* dead = germ.GetChild(0)) dead->SetActive(true);
    if (auto* wobble = germ.GetComponent<engine::TweenAnimation>()) wobble->Pause();
    GermCount += 1;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayMonsterKillSound();
}

void MiniGame_GermsKilling::EnableWoundLiquid() {
    // Testing for equality opens the wound on the fourth germ alone; a fifth tap makes the count 5
    // and changes nothing.
    if (GermCount != kGermsBeforeWound) return;
    if (WoundLiquid) WoundLiquid->SetActive(true);
    for (auto& pimple : Pimples)
        if (GameObject* inner = pimple ? pimple->GetChild(0) : nullptr) inner->SetActive(true);
}

void MiniGame_GermsKilling::onWoundCompletelyFilled() {
    PimpleCount += 1;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayParticleSound();
    // The target is the full length of the list, empty slots included.
    if (PimpleCount != static_cast<int>(Pimples.size())) return;
    if (WoundLiquid) WoundLiquid->SetActive(false);
    Invoke("onCompleteMiniGame", kBeforeClosingSeconds);
}

void MiniGame_GermsKilling::onCompleteMiniGame() {
    // This is the clinic manager's own Pimples object, not the list in this class.
    if (GameManager* manager = GameManager::instance.get(); manager && manager->Pimples)
        manager->Pimples->SetActive(false);
    if (!PopUp) return delay();
    engine::Ref<MiniGame_GermsKilling> self(this);
    engine::Tweens::Scale(PopUp->transform(), 0, kClosingSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (self) self->delay();
    });
}

void MiniGame_GermsKilling::delay() {
    if (GameManagerDragHandler* tool = CurrentClinicToolHandler()) tool->resumeAfterMegnifyingWork();
}
