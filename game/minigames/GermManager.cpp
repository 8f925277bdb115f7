#include "game/minigames/GermManager.h"

#include "engine/core/Singleton.h"

void GermManager::Awake() {
    engine::ClaimSingleton(instance, *this);
}

// The game itself is still to be built; the clinic already hands over to it.
void GermManager::resetPlaneValue() {}

void GermManager::PlayGerms() {}
