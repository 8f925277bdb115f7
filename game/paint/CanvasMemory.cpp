#include "game/paint/CanvasMemory.h"

#include <algorithm>
#include <array>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define DENTIST_LARGE_PAGES 1
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25  // Linux 6.1 on; older C libraries do not name it
#endif
#endif

namespace Painting::Tools {

#ifdef DENTIST_LARGE_PAGES
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

struct Block {
    uintptr_t begin = 0, end = 0;
    bool operator==(const Block&) const = default;
};

// The blocks asked for last, newest first. A buffer freed and another placed at the same
// addresses is not asked for again: it only keeps the pages it has.
class AskedBlocks {
public:
    // Whether `block` is new, remembering it.
    bool Remember(Block block) {
        std::lock_guard lock(mutex_);
        if (std::find(blocks_.begin(), blocks_.end(), block) != blocks_.end()) return false;
        std::rotate(blocks_.rbegin(), blocks_.rbegin() + 1, blocks_.rend());
        blocks_[0] = block;
        return true;
    }

private:
    std::mutex mutex_;
    std::array<Block, 8> blocks_{};
};

}  // namespace
#endif

void CanvasMemory::PreferLargePages([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t bytes) {
#ifdef DENTIST_LARGE_PAGES
    static AskedBlocks asked;
    const auto address = reinterpret_cast<uintptr_t>(data);
    const Block block{(address + kLargePage - 1) & ~(kLargePage - 1), (address + bytes) & ~(kLargePage - 1)};
    if (block.end <= block.begin || !asked.Remember(block)) return;
    void* start = reinterpret_cast<void*>(block.begin);
    const size_t length = block.end - block.begin;
    // Pages faulted in from now on are large; those already there are moved now. Either may be
    // refused (no large pages, an older system): the buffer then stays as it is.
    madvise(start, length, MADV_HUGEPAGE);
    madvise(start, length, MADV_COLLAPSE);
#endif
}

}  // namespace Painting::Tools
