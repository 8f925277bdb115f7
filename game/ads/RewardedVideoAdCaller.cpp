#include "game/ads/RewardedVideoAdCaller.h"

#include "engine/base/ProcessReset.h"
#include "engine/core/Singleton.h"
#include "game/clinic/GameManager.h"

void RewardedVideoAdCaller::Awake() { engine::ClaimSingleton(instance, *this); }

// The game has no ad networks yet, so no video is shown and the choice stays locked.
void RewardedVideoAdCaller::WatchRewardedVideo() {}

void RewardedVideoAdCaller::VideoWatches() {
    if (GameManager::instance) GameManager::instance->GrantReward();
}

namespace {
const engine::ProcessReset reset([] { RewardedVideoAdCaller::instance = nullptr; });
}  // namespace
