#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/clinic/GrabTool.h"

namespace {

// The clinic's components, under the names its scene files use.
const engine::ComponentRegistrar clinic([](engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<GameManagerDragHandler>("GameManagerDragHandler");
    registry.Register<GrabObject_Gameplay>("GrabObject_Gameplay");
    registry.Register<GrabObject_Tool>("GrabObject_Tool");
    registry.Register<GrabTool>("GrabTool");
});

}  // namespace
