#include "game/minigames/MiniGame_GermsKilling.h"

#include "engine/core/Singleton.h"

void MiniGame_GermsKilling::Awake() {
    engine::ClaimSingleton(Instance, *this);
}

// The game itself is still to be built; the clinic already hands over to it.
void MiniGame_GermsKilling::OnRbSimulation() {}

void MiniGame_GermsKilling::onWoundCompletelyFilled() {}
