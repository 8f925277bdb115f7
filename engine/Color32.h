#pragma once
#include <cstdint>

namespace engine {

// A colour with one byte per channel, in the order R, G, B, A.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
