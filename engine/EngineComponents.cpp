#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/TweenAnimation.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
