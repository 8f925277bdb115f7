#pragma once
#include <cstdint>

namespace Painting {

// Shape of vector and pattern stamps.
enum class VectorBrush : int32_t { Circle = 0, Rectangular = 1 };

}  // namespace Painting
