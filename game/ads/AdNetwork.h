#pragma once
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"

// The ad networks the game can be served by.
enum class AdNetwork : int32_t { Admob, Applovin, ironSource };

template <>
struct engine::EnumNames<AdNetwork> {
    static constexpr std::array names{"Admob", "Applovin", "ironSource"};
};
