/*
 * Closes a puzzle once its pieces are placed. Bodies stay unsimulated from Start until
 * EnableSimulation. Each placed piece raises a counter, and the last starts two timed calls: one
 * plays the closing animations, the next hides the object and notifies the clinic tool.
 */
#include "game/minigames/MiniGame_TeethMaker.h"

#include "engine/core/Singleton.h"
#include "engine/animation/TweenAnimation.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/minigames/CurrentClinicTool.h"

namespace {
void PlayBackwards(const engine::Ref<engine::GameObject>& object) {
    if (auto* opening = object ? object->GetComponent<engine::TweenAnimation>() : nullptr) opening->PlayBackwards();
}
}  // namespace

void MiniGame_TeethMaker::Awake() { engine::ClaimSingleton(Instance, *this); }

void MiniGame_TeethMaker::Start() { SetSimulated(false); }

void MiniGame_TeethMaker::SetSimulated(bool simulated) {
    for (auto& body : Rb)
        if (body) body->simulated = simulated;
}

void MiniGame_TeethMaker::EnableSimulation() { SetSimulated(true); }

void MiniGame_TeethMaker::onToothPlace() {
    ToothPieceCount += 1;
    // Null entries in Rb count too: with six entries the sixth call matches, and the equality test
    // keeps a seventh from scheduling the close again.
    if (ToothPieceCount == static_cast<int>(Rb.size())) Invoke("onCompleteMiniGame", kBeforeClosingSeconds);
}

void MiniGame_TeethMaker::onCompleteMiniGame() {
    PlayBackwards(PopUp);
    PlayBackwards(Grid);
    Invoke("delay", kClosingSeconds);
}

void MiniGame_TeethMaker::delay() {
    gameObject().SetActive(false);
    if (GameManagerDragHandler* tool = CurrentClinicToolHandler()) tool->onXrayComplete();
}
