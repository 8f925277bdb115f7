/*
 * Requests a video behind a press guard; the reward hides the popup if both parent levels exist.
 */
#include "game/ads/RewardedVideoAdCaller1.h"

#include "game/ads/AdsManager.h"

void RewardedVideoAdCaller1::WatchRewardedVideo() {
    if (isAdShow) return;
    if (AdsManager* manager = AdsManager::Instance()) {
        manager->ShowRewarded(
            [self = engine::Ref<RewardedVideoAdCaller1>(this)] {
                if (self) self->VideoWatches();
            },
            "TestAds_Count");
    }
    // Raised even when no manager is live; WaitForLoad, invoked by name, lowers it again.
    isAdShow = true;
    Invoke("WaitForLoad", kPressGuardSeconds);
}

void RewardedVideoAdCaller1::VideoWatches() {
    engine::GameObject* buttonParent = gameObject().parent();
    if (engine::GameObject* popup = buttonParent ? buttonParent->parent() : nullptr) popup->SetActive(false);
}
