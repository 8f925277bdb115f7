#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/clinic/GrabTool.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GrabObject_Gameplay>("GrabObject_Gameplay");
    registry.Register<GrabTool>("GrabTool");
    registry.Register<Loading>("Loading");
    registry.Register<SoundManager>("SoundManager");
}
