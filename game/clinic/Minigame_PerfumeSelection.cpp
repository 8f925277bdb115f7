/*
 * Registers the component as the shared instance of the perfume choices when it awakes.
 */
#include "game/clinic/Minigame_PerfumeSelection.h"

#include "engine/base/ProcessReset.h"
#include "engine/core/Singleton.h"

void Minigame_PerfumeSelection::Awake() { engine::ClaimSingleton(instance, *this); }
