#pragma once
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"

// The kinds of ad the game shows. `MREC` is the 300 x 250 medium rectangle; `RewardedInt` is an
// interstitial shown in place of a rewarded ad, whose closing still grants the reward.
enum class AdFormat : int32_t { Banner, MREC, Interstitial, Rewarded, AppOpen, NativeAd, RewardedInt };

template <>
struct engine::EnumNames<AdFormat> {
    static constexpr std::array names{"Banner", "MREC", "Interstitial", "Rewarded", "AppOpen", "NativeAd", "RewardedInt"};
};
