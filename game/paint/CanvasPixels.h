#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // The four bytes (value, 0, 0, 0) as one pixel word.
    static constexpr uint32_t FirstByteOnly(uint8_t value) {
        return std::endian::native == std::endian::little ? uint32_t{value} : uint32_t{value} << 24;
    }
    // `count` pixels of one colour from `p` on, sixteen bytes at a time (the compiler turns each
    // copy of `four` into one vector store); the last four pixels are written by one store that
    // may overlap the one before.
    static void FillPixels(uint8_t* p, size_t count, uint32_t color) {
        if (count < 4) {
            for (size_t i = 0; i < count; ++i) Store(p + i * 4, color);
            return;
        }
        uint8_t four[16];
        for (int i = 0; i < 4; ++i) Store(four + i * 4, color);
        uint8_t* lastFour = p + (count - 4) * 4;
        for (; p < lastFour; p += 16) std::memcpy(p, four, 16);
        std::memcpy(lastFour, four, 16);
    }
    // The same, for a run that is not read again soon: its whole cache lines are written past the
    // caches where SSE2 has streaming stores (StreamFence() must follow), its ends as above.
    static void StreamPixels(uint8_t* p, size_t count, uint32_t color) {
#if defined(__SSE2__)
        uint8_t* end = p + count * 4;
        uint8_t* firstLine = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 63) & ~uintptr_t{63});
        uint8_t* lastLine = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(end) & ~uintptr_t{63});
        if (firstLine < lastLine && reinterpret_cast<uintptr_t>(p) % 4 == 0) {
            FillPixels(p, static_cast<size_t>(firstLine - p) / 4, color);
            const __m128i four = _mm_set1_epi32(static_cast<int>(color));
            for (auto* line = reinterpret_cast<__m128i*>(firstLine); line < reinterpret_cast<__m128i*>(lastLine); line += 4) {
                _mm_stream_si128(line, four);
                _mm_stream_si128(line + 1, four);
                _mm_stream_si128(line + 2, four);
                _mm_stream_si128(line + 3, four);
            }
            FillPixels(lastLine, static_cast<size_t>(end - lastLine) / 4, color);
            return;
        }
#endif
        FillPixels(p, count, color);
    }
    // The same for a whole buffer: memset when the four bytes are equal, else doubling copies.
    static void FillBuffer(std::vector<uint8_t>& buffer, uint32_t color) {
        size_t total = buffer.size() & ~size_t{3};
        if (total == 0) return;
        uint8_t* p = buffer.data();
        if (color == (color & 0xffu) * 0x01010101u) {
            std::memset(p, static_cast<int>(color & 0xffu), total);
            return;
        }
        size_t done = std::min<size_t>(total, 256);
        FillPixels(p, done / 4, color);
        while (done < total) {
            size_t n = std::min(done, total - done);
            std::memcpy(p + done, p, n);
            done += n;
        }
    }
    // The blend of one stamp as lookup tables: entry [c][v] is channel c of value v blended toward
    // the target by the factor a (the same single-precision arithmetic as Blend).
    struct BlendTable {
        uint8_t out[4][256];

        BlendTable(const uint8_t* target, float a) {
            for (int c = 0; c < 4; ++c)
                for (int v = 0; v < 256; ++v) {
                    float p = static_cast<float>(v);
                    out[c][v] = static_cast<uint8_t>(static_cast<int>(a * (static_cast<float>(target[c]) - p) + p));
                }
        }
        // Runs of one colour, common on a canvas, take the result of their first pixel.
        void Apply(uint8_t* p, size_t count) const {
            for (size_t i = 0; i < count;) {
                uint8_t* first = p + i * 4;
                const uint8_t result[4] = {out[0][first[0]], out[1][first[1]], out[2][first[2]], out[3][first[3]]};
                const size_t n = SameColourRun(first, Load(first), count - i);
                FillPixels(first, n, Load(result));
                i += n;
            }
        }
    };

    // How many pixels from `p` on, at most `limit`, have the colour `color`; sixteen at a time, then
    // four.
    static size_t SameColourRun(const uint8_t* p, uint32_t color, size_t limit) {
        size_t n = 0;
        while (n + 16 <= limit && SixteenEqual(p + n * 4, color)) n += 16;
#if defined(__SSE2__)
        const __m128i same = _mm_set1_epi32(static_cast<int>(color));
        for (; n + 4 <= limit; n += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n * 4));
            const auto equalBytes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(four, same)));
            if (equalBytes != 0xffff) return n + static_cast<size_t>(std::countr_one(equalBytes)) / 4;
        }
#endif
        while (n < limit && Load(p + n * 4) == color) ++n;
        return n;
    }

    // Whether the sixteen pixels from `p` on all have the colour `color`.
    static bool SixteenEqual(const uint8_t* p, uint32_t color) {
#if defined(__SSE2__)
        const __m128i same = _mm_set1_epi32(static_cast<int>(color));
        auto equal = [&](int at) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at * 16)), same);
        };
        const __m128i all = _mm_and_si128(_mm_and_si128(equal(0), equal(1)), _mm_and_si128(equal(2), equal(3)));
        return _mm_movemask_epi8(all) == 0xffff;
#else
        for (int i = 0; i < 16; ++i)
            if (Load(p + i * 4) != color) return false;
        return true;
#endif
    }
    // Sixty-four lock words from sixty-four flags, flag k being bit k of `flags`: word k is
    // (1, 0, 0, 0) where the flag is set, else 0. The lock mask is far larger than the caches and
    // is not read back at once, so where SSE2 has streaming stores the words are written past the
    // caches, four of each four flags; StreamFence() must follow the last of them.
    static void WriteLockFlags64(uint64_t flags, uint8_t* lock) {
#if defined(__SSE2__)
        if (reinterpret_cast<uintptr_t>(lock) % 16 == 0) {
            alignas(16) static constexpr auto kFours = [] {
                std::array<std::array<uint32_t, 4>, 16> fours{};
                for (uint32_t nibble = 0; nibble < 16; ++nibble)
                    for (uint32_t k = 0; k < 4; ++k) fours[nibble][k] = FirstByteOnly((nibble >> k) & 1);
                return fours;
            }();
            const auto* fours = reinterpret_cast<const __m128i*>(kFours.data());
            auto* out = reinterpret_cast<__m128i*>(lock);
            for (int k = 0; k < 16; ++k, flags >>= 4) _mm_stream_si128(out + k, _mm_load_si128(fours + (flags & 15)));
            return;
        }
#endif
        for (int k = 0; k < 64; ++k) Store(lock + k * 4, FirstByteOnly((flags >> k) & 1));
    }
    // Orders the streaming stores before everything that follows them.
    static void StreamFence() {
#if defined(__SSE2__)
        _mm_sfence();
#endif
    }
    static bool IsBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0; }

    // The blend factor of a stamp: strength times alpha / 255, clamped to 0..1; a strength that is
    // not a number blends nothing.
    static float BlendFactor(float strength, uint8_t alpha) {
        const float factor = strength * (static_cast<float>(alpha) / 255.0f);
        return std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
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
