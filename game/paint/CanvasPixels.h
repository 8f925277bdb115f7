#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Color32.h"

namespace Painting::Tools {

// Byte-level helpers shared by the brushes and fills: reading and writing a pixel's four bytes,
// the alpha blend, the black test and the pattern tile lookup.
class CanvasPixels {
public:
    static uint32_t Load(const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
    static uint32_t Pack(engine::Color32 c) {
        uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        return Load(bytes);
    }

    static bool IsBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0; }

    // The blend factor of a stamp: strength times alpha / 255, clamped to 0..1.
    static float BlendFactor(float strength, uint8_t alpha) {
        return std::clamp(strength * (static_cast<float>(alpha) / 255.0f), 0.0f, 1.0f);
    }
    // Each channel becomes the integer part of a * (target - pixel) + pixel.
    static void Blend(uint8_t* pixel, const uint8_t* target, float a) {
        for (int c = 0; c < 4; ++c) {
            float p = pixel[c];
            pixel[c] = static_cast<uint8_t>(static_cast<int>(a * (static_cast<float>(target[c]) - p) + p));
        }
    }

    // Byte index of a tile colour for canvas pixel (x, y) >= 0: tile pixel (x mod n, y mod n) of a
    // column-major square tile, reduced into a tile buffer of `length` bytes. `length` must be
    // a positive multiple of 4.
    static size_t TileIndex(int x, int y, int n, size_t length) {
        size_t offset = (static_cast<size_t>(x % n) * n + static_cast<size_t>(y % n)) * 4;
        return offset < length ? offset : offset % length;
    }
    // Usable length of a tile buffer: whole pixels only.
    static size_t TileLength(const std::vector<uint8_t>& tile) { return tile.size() & ~size_t{3}; }

    // The byte at `index` of a buffer that may be shorter than the canvas; 0 past its end.
    static uint8_t ByteOr0(const std::vector<uint8_t>& buffer, size_t index) {
        return index < buffer.size() ? buffer[index] : 0;
    }
};

}  // namespace Painting::Tools
