/*
 * Registers the component as the shared instance of the tooth choices when it awakes.
 */
#include "game/clinic/Minigame_teetheSelection.h"

#include "engine/base/ProcessReset.h"
#include "engine/core/Singleton.h"

void Minigame_teetheSelection::Awake() { engine::ClaimSingleton(instance, *this); }
