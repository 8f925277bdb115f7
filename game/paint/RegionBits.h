#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Painting::Tools {

// The pixels of a fill's search, one bit each (pixel i is bit i % 64 of word i / 64): those that
// qualify, sorted once before the search, and those the search has found. An eighth of a byte per
// pixel keeps both in the processor's caches on a large canvas. A pixel is open while it
// qualifies and is not yet found.
class RegionBits {
public:
    // Room for `count` pixels, none found; the caller writes every qualifying word.
    void Reset(size_t count) {
        const size_t words = (count + 63) / 64;
        qualifying_.resize(words);
        found_.assign(words, 0);
    }
    uint64_t* QualifyingWords() { return qualifying_.data(); }
    size_t WordCount() const { return found_.size(); }

    bool Open(size_t i) const { return (OpenWord(i / 64) >> (i % 64)) & 1; }

    // How many pixels from `i` on, at most `limit`, are open.
    size_t OpenRun(size_t i, size_t limit) const {
        size_t n = 0;
        while (n < limit) {
            const size_t at = i + n, bit = at % 64;
            const size_t ones = static_cast<size_t>(std::countr_one(OpenWord(at / 64) >> bit));
            n += ones;
            if (ones < 64 - bit) break;
        }
        return std::min(n, limit);
    }

    // Marks the `n` pixels from `first` on as found.
    void Find(size_t first, size_t n) {
        const size_t end = first + n;
        while (first < end) {
            const size_t bit = first % 64, bits = std::min<size_t>(64 - bit, end - first);
            found_[first / 64] |= bits == 64 ? ~uint64_t{0} : ((uint64_t{1} << bits) - 1) << bit;
            first += bits;
        }
    }

    uint64_t FoundWord(size_t w) const { return found_[w]; }

private:
    uint64_t OpenWord(size_t w) const { return qualifying_[w] & ~found_[w]; }

    std::vector<uint64_t> qualifying_, found_;
};

}  // namespace Painting::Tools
