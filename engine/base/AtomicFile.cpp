#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code CloseAfter(int fd, std::error_code error) {
    ::close(fd);
    return error;
}

// Writes the whole text and flushes it to the disk, so a power cut after the rename cannot leave
// an empty file behind.
std::error_code WriteDurably(const std::filesystem::path& file, std::string_view contents) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return CloseAfter(fd, LastError());
        if (n == 0) return CloseAfter(fd, std::make_error_code(std::errc::no_space_on_device));
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return CloseAfter(fd, LastError());
    return ::close(fd) == 0 ? std::error_code{} : LastError();
}

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    auto temporary = file;
    temporary += ".tmp";
    return temporary;
}

}  // namespace

std::error_code AtomicFile::Replace(const std::filesystem::path& file, std::string_view contents) {
    const auto temporary = TemporaryFor(file);
    std::error_code error = WriteDurably(temporary, contents);
    // rename() replaces the target in one step on one file system.
    if (!error && std::rename(temporary.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace engine
