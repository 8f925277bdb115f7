#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"

namespace {

// The front end's components, under the names its scene files use.
const engine::ComponentRegistrar frontend([](engine::ComponentRegistry& registry) {
    registry.Register<Loading>("Loading");
    registry.Register<SoundManager>("SoundManager");
});

}  // namespace
