#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/ClickBinding.h"

// A button's way to a rewarded ad: the ad is reported under `PlacementName`, and the calls of
// `OnRewardComplete` run once the reward is granted.
class RewardedAdAdapter : public engine::Component {
public:
    std::string PlacementName;
    std::vector<engine::ClickBinding> OnRewardComplete;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("PlacementName", &RewardedAdAdapter::PlacementName)
            .field("OnRewardComplete", &RewardedAdAdapter::OnRewardComplete)
            .operation("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
    }

    void CallRewardedAd();
};
