#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ads/FetchAdsRemoteSettings.h"
#include "game/ads/RewardedVideoAdCaller.h"

namespace {

// The ad layer's components, under the names its scene files use.
const engine::ComponentRegistrar ads([](engine::ComponentRegistry& registry) {
    registry.Register<FetchAdsRemoteSettings>("FetchAdsRemoteSettings");
    registry.Register<RewardedVideoAdCaller>("RewardedVideoAdCaller");
});

}  // namespace
