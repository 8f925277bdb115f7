#include "game/minigames/MiniGame_TeethFilling.h"

#include "engine/core/Singleton.h"

void MiniGame_TeethFilling::Awake() {
    engine::ClaimSingleton(instance, *this);
}

// The game itself is still to be built; the clinic already hands over to it.
void MiniGame_TeethFilling::EnableSimulation() {}

void MiniGame_TeethFilling::ActiveNextTask() {}

void MiniGame_TeethFilling::OnDrag() {}

void MiniGame_TeethFilling::OnEndDrag() {}
