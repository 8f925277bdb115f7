#include "game/minigames/MiniGame_TeethMaker.h"

#include "engine/core/Singleton.h"

void MiniGame_TeethMaker::Awake() {
    engine::ClaimSingleton(Instance, *this);
}

// The game itself is still to be built; the clinic already hands over to it.
void MiniGame_TeethMaker::onToothPlace() {}
