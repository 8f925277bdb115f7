#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ads/RewardedVideoAdCaller.h"

namespace {

// The ad triggers, under the names the scene files use.
const engine::ComponentRegistrar ads([](engine::ComponentRegistry& registry) {
    registry.Register<RewardedVideoAdCaller>("RewardedVideoAdCaller");
});

}  // namespace
