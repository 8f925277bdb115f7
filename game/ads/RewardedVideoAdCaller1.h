#pragma once
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// A popup's rewarded-video button: a video watched to the end closes the popup (the parent of the
// button's parent). Presses within a second of a request are swallowed.
class RewardedVideoAdCaller1 : public engine::Component {
public:
    static constexpr float kPressGuardSeconds = 1.0f;

    engine::Ref<engine::GameObject> callBackAdmob;  // set on the scene, not used by the code
    bool isAdShow = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("callBackAdmob", &RewardedVideoAdCaller1::callBackAdmob)
            .operation("WatchRewardedVideo", &RewardedVideoAdCaller1::WatchRewardedVideo)
            .operation("WaitForLoad", &RewardedVideoAdCaller1::WaitForLoad)
            .operation("VideoWatches", &RewardedVideoAdCaller1::VideoWatches);
    }

    void WatchRewardedVideo();
    void WaitForLoad() { isAdShow = false; }
    void VideoWatches();
};
