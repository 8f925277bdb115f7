#pragma once
#include <cstdint>

namespace Painting {

// How a stamp colours the pixels it covers.
enum class BrushProperties : int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };

}  // namespace Painting
