#pragma once
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"

// How wide the banner is: the whole screen, or 320 units.
enum class BannerWidth : int32_t { Full, Half };

template <>
struct engine::EnumNames<BannerWidth> {
    static constexpr std::array names{"Full", "Half"};
};
