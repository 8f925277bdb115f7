#pragma once
#include <cstdint>

#include "engine/core/FieldCodec.h"

namespace Painting {

// What a press on the canvas does.
enum class DrawMode : int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3, Stamp = 4 };

// The mode's name for log lines; the number for a value outside the enumeration.
const char* DrawModeName(DrawMode mode);

}  // namespace Painting

template <>
struct engine::EnumNames<Painting::DrawMode> {
    static constexpr std::array names{"Default", "CustomBrush", "FloodFill", "Pattern", "Stamp"};
};
