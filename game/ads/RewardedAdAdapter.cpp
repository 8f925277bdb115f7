/*
 * Turns a press into a request to the live ads manager; the reward callback then passes this
 * object's path to each configured call.
 */
#include "game/ads/RewardedAdAdapter.h"

#include "game/ads/AdsManager.h"

void RewardedAdAdapter::CallRewardedAd() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    manager->ShowRewarded(
        [self = engine::Ref<RewardedAdAdapter>(this)] {
            if (!self) return;
            for (const engine::ClickBinding& call : self->OnRewardComplete) call.Invoke(self->gameObject().Path());
        },
        PlacementName);
}
