/*
 * Reads and writes files through POSIX descriptors and returns failures as error codes. Each
 * public method opens the file, works through ReadInto or WriteAll, and returns through CloseAfter
 * once the open has succeeded, so the descriptor is released after an error too. A read that fails
 * midway leaves in the text what arrived before the error.
 */
#include "engine/base/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Call it straight after the failing call, before another one can overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// The first error wins: a failed close is reported only if the work before it succeeded.
std::error_code CloseAfter(int fd, std::error_code error) {
    if (::close(fd) != 0 && !error) error = LastError();
    return error;
}

std::error_code WriteAll(int fd, std::string_view text) {
    // One write may take only part of the text: if it accepts 6 of 10 bytes, the next round offers
    // the 4 from offset 6.
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        // Without this, a write that makes no progress would repeat forever.
        if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
        written += static_cast<size_t>(n);
    }
    return {};
}

// Appends what is left of the file to `text` until `enough(text)`. Read through a small buffer, so
// that the end of the file costs `text` no room.
std::error_code ReadInto(int fd, std::string& text, const std::function<bool(const std::string&)>& enough) {
    char chunk[4096];
    // The test also runs before the first read, so a condition that accepts empty text reads
    // nothing.
    while (!enough(text)) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) text.append(chunk, static_cast<size_t>(n));
        else if (n == 0) break;
        else if (errno != EINTR) return LastError();
    }
    return {};
}

}  // namespace

std::error_code FileText::Read(const std::filesystem::path& file, std::string& text) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // Room for the whole file at once (files of /proc tell no size, and grow the text as they are read).
    struct stat status {};
    // The size is only a hint for the reservation; if it is unavailable, reading still works.
    if (::fstat(fd, &status) == 0 && status.st_size > 0) text.reserve(static_cast<size_t>(status.st_size));
    return CloseAfter(fd, ReadInto(fd, text, [](const std::string&) { return false; }));
}

std::error_code FileText::ReadUntil(const std::filesystem::path& file, std::string& text,
                                    const std::function<bool(const std::string&)>& enough) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    return CloseAfter(fd, ReadInto(fd, text, enough));
}

std::error_code FileText::Write(const std::filesystem::path& file, std::string_view text, Flush flush) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code error = WriteAll(fd, text);
    if (!error && flush == Flush::ToDisk && ::fsync(fd) != 0) error = LastError();
    return CloseAfter(fd, error);
}

std::error_code FileText::Append(const std::filesystem::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    // The old length is the point to cut back to: if 30 of 50 bytes reach a 100-byte file, it
    // shrinks from 130 to 100 again.
    struct stat before {};
    if (::fstat(fd, &before) != 0) return CloseAfter(fd, LastError());
    const std::error_code error = WriteAll(fd, text);
    if (error && ::ftruncate(fd, before.st_size) != 0)
        Log::Warning("cannot cut " + file.string() + " back to its length before a failed append");
    return CloseAfter(fd, error);
}

}  // namespace engine
