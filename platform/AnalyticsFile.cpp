#include "platform/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace platform {
namespace {

std::mutex mutex;
// Per service, the lines that could not be written yet, oldest first.
std::map<std::string, std::deque<std::string>> waiting;
AnalyticsFile::Listener listener;

const engine::ProcessReset reset([] {
    std::lock_guard lock(mutex);
    waiting.clear();
    listener = nullptr;
});

std::error_code LastError() { return {errno, std::generic_category()}; }

// Appends `text` in full or not at all: a write cut short is cut off the file again.
std::error_code AppendWhole(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    struct stat before {};
    if (::fstat(fd, &before) != 0) error = LastError();
    for (size_t written = 0; !error && written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
            if (::ftruncate(fd, before.st_size) != 0) engine::Log::Warning("analytics: cannot cut " + file.string() + " back");
        } else {
            written += static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && !error) error = LastError();
    return error;
}

}  // namespace

void AnalyticsFile::SetListener(Listener newListener) {
    std::lock_guard lock(mutex);
    listener = std::move(newListener);
}

void AnalyticsFile::Append(const std::string& service, const nlohmann::json& line) {
    std::lock_guard lock(mutex);
    if (listener) listener(service, line);
    auto& queue = waiting[service];
    queue.push_back(line.dump() + '\n');
    std::string text;
    for (const std::string& kept : queue) text += kept;
    const std::filesystem::path file = PathOf(service);
    if (const std::error_code error = AppendWhole(file, text)) {
        if (queue.size() > kMostKept) queue.pop_front();
        engine::Log::Warning(service + ": cannot write " + file.string() + " (" + error.message() + "); " +
                             std::to_string(queue.size()) + " report(s) kept until it can be: " + line.dump());
        return;
    }
    if (queue.size() > 1)
        engine::Log::Info(service + ": " + std::to_string(queue.size()) + " kept reports written to " + file.string());
    queue.clear();
}

std::filesystem::path AnalyticsFile::PathOf(const std::string& service) {
    std::string stem = service;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return engine::Application::persistentDataPath() / "analytics" / (stem + ".jsonl");
}

}  // namespace platform
