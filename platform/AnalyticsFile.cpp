#include "platform/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace platform {
namespace {

std::mutex mutex;
// Per report file, the lines that could not be written yet, oldest first.
std::map<std::filesystem::path, std::deque<std::string>> waiting;
// The report files whose lines set aside by an earlier run this run has taken up.
std::set<std::filesystem::path> takenUp;
AnalyticsFile::Listener listener;

void FlushLocked();

// A new engine is a new run: the last one has ended.
const engine::ProcessReset reset([] {
    std::lock_guard lock(mutex);
    FlushLocked();
    takenUp.clear();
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

// The lines kept for `file`, headed the first time in a run by those an earlier run set aside.
std::deque<std::string>& WaitingFor(const std::filesystem::path& file) {
    auto& queue = waiting[file];
    if (takenUp.insert(file).second) {
        std::ifstream setAside(AnalyticsFile::WaitingPathOf(file));
        std::deque<std::string> earlier;
        for (std::string line; std::getline(setAside, line);)
            if (!line.empty()) earlier.push_back(line + '\n');
        queue.insert(queue.begin(), earlier.begin(), earlier.end());
    }
    return queue;
}

// Writes every line kept for `file`; once written, nothing of them stays set aside.
std::error_code WriteWaiting(const std::filesystem::path& file, std::deque<std::string>& queue) {
    std::string text;
    for (const std::string& kept : queue) text += kept;
    if (const std::error_code error = AppendWhole(file, text)) return error;
    queue.clear();
    std::error_code ignored;
    std::filesystem::remove(AnalyticsFile::WaitingPathOf(file), ignored);
    return {};
}

void FlushLocked() {
    for (auto& [file, queue] : waiting) {
        if (queue.empty()) continue;
        const std::string count = std::to_string(queue.size()) + " report(s)";
        if (!std::filesystem::is_directory(file.parent_path().parent_path())) {
            engine::Log::Info("analytics: the data folder of " + file.string() + " is gone, and the " + count +
                              " kept for it with it");
        } else if (!WriteWaiting(file, queue)) {
            engine::Log::Info("analytics: " + count + " kept written to " + file.string() + " at the end of the run");
        } else {
            std::string text;
            for (const std::string& kept : queue) text += kept;
            const auto aside = AnalyticsFile::WaitingPathOf(file);
            std::error_code error;
            std::filesystem::create_directories(aside.parent_path(), error);
            error = engine::AtomicFile::Replace(aside, text);
            engine::Log::Warning("analytics: " + count + " for " + file.string() +
                                 (error ? " are lost: they could not be set aside in " + aside.string() + " (" +
                                              error.message() + ")"
                                        : " set aside in " + aside.string() + " for the next run"));
        }
    }
    waiting.clear();
}

// Once: the process's end is a run's end too. The log is made before the handler is registered, so
// it is still there when the handler writes to it.
void FlushAtExit() {
    [[maybe_unused]] static const bool registered = [] {
        engine::Log::IsEnabled();
        return std::atexit(&AnalyticsFile::Flush) == 0;
    }();
}

}  // namespace

void AnalyticsFile::SetListener(Listener newListener) {
    std::lock_guard lock(mutex);
    listener = std::move(newListener);
}

void AnalyticsFile::Append(const std::string& service, const nlohmann::json& line) {
    std::lock_guard lock(mutex);
    FlushAtExit();
    if (listener) listener(service, line);
    const std::filesystem::path file = PathOf(service);
    auto& queue = WaitingFor(file);
    queue.push_back(line.dump() + '\n');
    const size_t count = queue.size();
    if (const std::error_code error = WriteWaiting(file, queue)) {
        if (queue.size() > kMostKept) queue.pop_front();
        engine::Log::Warning(service + ": cannot write " + file.string() + " (" + error.message() + "); " +
                             std::to_string(queue.size()) + " report(s) kept until it can be: " + line.dump());
        return;
    }
    if (count > 1) engine::Log::Info(service + ": " + std::to_string(count) + " kept reports written to " + file.string());
}

void AnalyticsFile::Flush() {
    std::lock_guard lock(mutex);
    FlushLocked();
}

std::filesystem::path AnalyticsFile::PathOf(const std::string& service) {
    std::string stem = service;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return engine::Application::persistentDataPath() / "analytics" / (stem + ".jsonl");
}

std::filesystem::path AnalyticsFile::WaitingPathOf(const std::filesystem::path& file) {
    return file.parent_path().parent_path() / "analytics-waiting" / file.filename();
}

}  // namespace platform
