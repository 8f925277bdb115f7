#include "game/minigames/MiniGame_PasteMaking.h"

#include "engine/core/Singleton.h"

void MiniGame_PasteMaking::Awake() {
    engine::ClaimSingleton(instance, *this);
}

// The game itself is still to be built; the clinic already hands over to it.
void MiniGame_PasteMaking::IngredientAdded() {}

void MiniGame_PasteMaking::PasteFilled() {}
