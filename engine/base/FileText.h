#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The game's own reads and writes of files, straight through file descriptors: no C library FILE or
// stream buffer is made for them. Each says why it failed; a folder in place of a file fails to be
// read (EISDIR).
class FileText {
public:
    enum class Flush { No, ToDisk };

    // The whole of `file` into `text`.
    static std::error_code Read(const std::filesystem::path& file, std::string& text);
    // The beginning of `file` into `text`, a chunk at a time, until `enough(text)` or the file's end.
    static std::error_code ReadUntil(const std::filesystem::path& file, std::string& text,
                                     const std::function<bool(const std::string&)>& enough);
    // `text` as the whole of `file`; with Flush::ToDisk it is on the disk before this returns. A crash
    // while writing leaves a part of it: saves that must survive one go through AtomicFile.
    static std::error_code Write(const std::filesystem::path& file, std::string_view text, Flush flush = Flush::No);
    // `text` added at the end of `file` (made if it is not there) in full or not at all: a write cut
    // short is cut off the file again.
    static std::error_code Append(const std::filesystem::path& file, std::string_view text);
};

}  // namespace engine
