#pragma once
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// The clinic's way to a rewarded video: a locked choice asks it for one, and a video watched to
// the end unlocks that choice.
class RewardedVideoAdCaller : public engine::Component {
public:
    engine::Ref<engine::GameObject> callBackAdmob;  // set on the scene, not used by the code

    // The live one.
    static inline engine::Ref<RewardedVideoAdCaller> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("callBackAdmob", &RewardedVideoAdCaller::callBackAdmob)
            .operation("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
            .operation("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
    }

    void Awake() override;
    // Offers a rewarded video.
    void WatchRewardedVideo();
    // The video was watched to the end: the reward is granted.
    void VideoWatches();
};
