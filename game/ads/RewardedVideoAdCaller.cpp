/*
 * Asks the ads manager for a rewarded video and passes the reward on to GameManager::GrantReward,
 * which unlocks the choice remembered there. The callback's Ref guards against this component
 * being gone by then.
 */
#include "game/ads/RewardedVideoAdCaller.h"

#include "engine/core/Singleton.h"
#include "game/ads/AdsManager.h"
#include "game/clinic/GameManager.h"

void RewardedVideoAdCaller::Awake() { engine::ClaimSingleton(instance, *this); }

void RewardedVideoAdCaller::WatchRewardedVideo() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    manager->ShowRewarded(
        [self = engine::Ref<RewardedVideoAdCaller>(this)] {
            if (self) self->VideoWatches();
        },
        "TestAds_Count");
}

void RewardedVideoAdCaller::VideoWatches() {
    if (GameManager::instance) GameManager::instance->GrantReward();
}
