#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<Loading>("Loading");
    registry.Register<SoundManager>("SoundManager");
}
