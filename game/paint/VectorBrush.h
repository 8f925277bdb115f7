#pragma once
#include <cstdint>

#include "engine/core/FieldCodec.h"

namespace Painting {

// Shape of vector and pattern stamps.
enum class VectorBrush : int32_t { Circle = 0, Rectangular = 1 };

}  // namespace Painting

template <>
struct engine::EnumNames<Painting::VectorBrush> {
    static constexpr std::array names{"Circle", "Rectangular"};
};
