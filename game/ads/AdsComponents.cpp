/*
 * Makes the ad layer's component classes known to the engine's component registry, pairing each
 * class with a string name. It all hangs on one file-scope object, which gives its callback to the
 * registrar when it is constructed at program start.
 */
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdCaller.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdNetworkAppLovin.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdapter.h"
#include "game/ads/BigBannerHandler.h"
#include "game/ads/FetchAdsRemoteSettings.h"
#include "game/ads/NoInternetPopup.h"
#include "game/ads/RewardedAdAdapter.h"
#include "game/ads/RewardedVideoAdCaller.h"
#include "game/ads/RewardedVideoAdCaller1.h"
#include "game/ads/TestAds.h"

namespace {

// The ads manager, its networks and the ad triggers, under the names the scene files use.
const engine::ComponentRegistrar ads([](engine::ComponentRegistry& registry) {
    // The strings are separate from the class names: renaming a class must leave its string alone,
    // or scenes that use the old name no longer find it. A new ad component needs a line here.
    registry.Register<AdsManager>("AdsManager");
    registry.Register<AdNetworkAdmob>("AdNetworkAdmob");
    registry.Register<AdNetworkAppLovin>("AdNetworkAppLovin");
    registry.Register<FetchAdsRemoteSettings>("FetchAdsRemoteSettings");
    registry.Register<AdCaller>("AdCaller");
    registry.Register<BigBannerHandler>("BigBannerHandler");
    registry.Register<RewardedVideoAdCaller>("RewardedVideoAdCaller");
    registry.Register<RewardedVideoAdCaller1>("RewardedVideoAdCaller1");
    registry.Register<RewardedAdAdapter>("RewardedAdAdapter");
    registry.Register<AppOpenAdapter>("AppOpenAdapter");
    registry.Register<NoInternetPopup>("NoInternetPopup");
    registry.Register<TestAds>("TestAds");
});

}  // namespace
