#pragma once
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Saved files that a crash cannot break: the new contents go to a temporary file beside the target
// ("<name>.tmp"), are flushed to the disk, and then take the target's place by one rename. Whenever
// the process dies, the target holds the old contents (or is absent, as before) or the new ones.
class AtomicFile {
public:
    // Replaces `file` with `contents`. The error says why the temporary file could not be written or
    // could not take the target's place; the target then keeps what it held.
    static std::error_code Replace(const std::filesystem::path& file, std::string_view contents);
};

}  // namespace engine
