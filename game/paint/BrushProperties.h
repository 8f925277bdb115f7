#pragma once
#include <cstdint>

#include "engine/core/FieldCodec.h"

namespace Painting {

// How a stamp colours the pixels it covers.
enum class BrushProperties : int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };

}  // namespace Painting

template <>
struct engine::EnumNames<Painting::BrushProperties> {
    static constexpr std::array names{"Clear", "Default", "Simple", "Pattern"};
};
