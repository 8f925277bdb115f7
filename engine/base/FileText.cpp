#include "engine/base/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr size_t kChunk = 16384;

std::error_code ErrorOf(int number) { return {number, std::generic_category()}; }
std::error_code LastError() { return ErrorOf(errno); }

std::error_code CloseAfter(int fd, std::error_code error) {
    if (::close(fd) != 0 && !error) error = LastError();
    return error;
}

std::error_code WriteAll(int fd, std::string_view text) {
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
        written += static_cast<size_t>(n);
    }
    return {};
}

}  // namespace

std::error_code FileText::Read(const std::filesystem::path& file, std::string& text) {
    return ReadUntil(file, text, [](const std::string&) { return false; });
}

std::error_code FileText::ReadUntil(const std::filesystem::path& file, std::string& text,
                                    const std::function<bool(const std::string&)>& enough) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    while (!enough(text)) {
        const size_t had = text.size();
        text.resize(had + kChunk);
        const ssize_t n = ::read(fd, text.data() + had, kChunk);
        const int error = errno;
        text.resize(had + static_cast<size_t>(n > 0 ? n : 0));
        if (n == 0) break;
        if (n < 0 && error != EINTR) return CloseAfter(fd, ErrorOf(error));
    }
    return CloseAfter(fd, {});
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
    struct stat before {};
    if (::fstat(fd, &before) != 0) return CloseAfter(fd, LastError());
    const std::error_code error = WriteAll(fd, text);
    if (error && ::ftruncate(fd, before.st_size) != 0)
        Log::Warning("cannot cut " + file.string() + " back to its length before a failed append");
    return CloseAfter(fd, error);
}

}  // namespace engine
