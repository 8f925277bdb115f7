#pragma once
#include <cstddef>
#include <cstdint>

namespace Painting::Tools {

// Keeps large canvas buffers on the system's large memory pages (2 MiB) where it offers them.
// A fill streams each canvas-sized buffer once; on 4 KiB pages a 2048 x 2048 canvas is 4096 pages
// per buffer, and every page costs a miss of the processor's address cache and stops its
// read-ahead at the page's end. The bytes themselves do not change.
class CanvasMemory {
public:
    // Asks for large pages for the whole 2 MiB blocks inside the buffer, moving those already in
    // memory now. Each buffer is asked for once (the last few are remembered), so a system that
    // cannot give large pages is not asked again on every fill. Does nothing where there are none.
    static void PreferLargePages(const uint8_t* data, size_t bytes);
};

}  // namespace Painting::Tools
