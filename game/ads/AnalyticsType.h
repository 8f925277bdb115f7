#pragma once
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"

// The kinds of custom analytics event; the member's name is the event's name.
enum class AnalyticsType : int32_t { Extras, GameData };

template <>
struct engine::EnumNames<AnalyticsType> {
    static constexpr std::array names{"Extras", "GameData"};
};
