#include "platform/AnalyticsFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/BackgroundWorker.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace platform {
namespace {

std::mutex mutex;
// Per report file, the lines that could not be written yet, oldest first.
struct Kept {
    std::deque<std::string> lines;
    // The oldest lines are those an earlier run set aside, still waiting on the disk.
    bool setAsideFirst = false;
    // How many of the lines kept are such lines: they stay safe on the disk until they are sent.
    size_t onDisk = 0;
};
std::map<std::filesystem::path, Kept> waiting;
// The report files whose lines set aside by an earlier run this run has taken up.
std::set<std::filesystem::path> takenUp;
AnalyticsFile::Listener listener;
// Reports given to the background worker and not yet written (or kept).
size_t writesUnderWay = 0;

void FlushLocked();

// Runs `end` (with the lock) on the background worker, after the reports given to it so far: the
// worker made what is kept, and so frees it (see engine::BackgroundWorker).
void OnWorkerWhenWritten(void (*end)()) {
    engine::BackgroundWorker::Shared()
        .Run([end] {
            std::lock_guard lock(mutex);
            end();
        })
        .wait();
}

// A new engine is a new run: the last one has ended.
const engine::ProcessReset reset([] {
    OnWorkerWhenWritten([] {
        FlushLocked();
        takenUp.clear();
    });
    std::lock_guard lock(mutex);
    listener = nullptr;
});

std::string Joined(const std::deque<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Appends `text` in full or not at all.
std::error_code AppendWhole(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return engine::FileText::Append(file, text);
}

// Lines set aside by an earlier run are sent so that a kill at any point sends them once: first a
// note beside them records where in the report file they go and the text that goes there, then the
// text is appended, then the set-aside lines and the note are removed. The next run that finds a
// note knows whether that append happened.
std::filesystem::path SendingNoteOf(const std::filesystem::path& file) {
    auto note = AnalyticsFile::WaitingPathOf(file);
    note += ".sending";
    return note;
}

struct SendingNote {
    std::uintmax_t offset = 0;
    std::string text;
};

std::optional<SendingNote> ReadSendingNote(const std::filesystem::path& file) {
    std::string written;
    if (engine::FileText::Read(SendingNoteOf(file), written)) return std::nullopt;
    const size_t lineEnd = written.find('\n');
    if (lineEnd == 0 || lineEnd == std::string::npos) return std::nullopt;
    SendingNote note;
    const auto [end, failed] = std::from_chars(written.data(), written.data() + lineEnd, note.offset);
    if (failed != std::errc() || end != written.data() + lineEnd) return std::nullopt;
    note.text = written.substr(lineEnd + 1);
    return note;
}

// What the report file holds from `offset` on, at most `length` bytes.
std::string ReportTextFrom(const std::filesystem::path& file, std::uintmax_t offset, size_t length) {
    std::string text;
    if (engine::FileText::Read(file, text) || offset > text.size()) return {};
    return text.substr(static_cast<size_t>(offset), length);
}

// Settles a send of set-aside lines that a killed run left unfinished: if the report file holds its
// text where the note says, they were sent and are removed; else whatever of that text got into the
// file is cut off again, and they are sent anew.
void SettleUnfinishedSend(const std::filesystem::path& file) {
    const auto note = ReadSendingNote(file);
    if (!note) return;
    const std::uintmax_t size = SizeOf(file);
    const std::string there = size > note->offset ? ReportTextFrom(file, note->offset, note->text.size()) : std::string();
    std::error_code error;
    if (there == note->text) {
        std::filesystem::remove(AnalyticsFile::WaitingPathOf(file), error);
        if (error) return;  // the note keeps telling that they were sent
    } else if (!there.empty() && note->text.starts_with(there) && size == note->offset + there.size()) {
        std::filesystem::resize_file(file, note->offset, error);
        if (error) return;
    }
    std::filesystem::remove(SendingNoteOf(file), error);
}

// The lines kept for `file`, headed the first time in a run by those an earlier run set aside.
Kept& WaitingFor(const std::filesystem::path& file) {
    Kept& kept = waiting[file];
    if (takenUp.insert(file).second) {
        SettleUnfinishedSend(file);
        std::string setAside;
        (void)engine::FileText::Read(AnalyticsFile::WaitingPathOf(file), setAside);  // none when it is not there
        std::deque<std::string> earlier;
        std::istringstream lines(setAside);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) earlier.push_back(line + '\n');
        kept.lines.insert(kept.lines.begin(), earlier.begin(), earlier.end());
        kept.setAsideFirst = !earlier.empty();
        kept.onDisk = earlier.size();
    }
    return kept;
}

// Appends the kept lines headed by set-aside ones, with the note that makes it happen once.
std::error_code SendWithSetAside(const std::filesystem::path& file, const std::string& text) {
    const auto notePath = SendingNoteOf(file);
    std::error_code error;
    std::filesystem::create_directories(notePath.parent_path(), error);
    error = engine::AtomicFile::Replace(notePath, std::to_string(SizeOf(file)) + '\n' + text);
    if (error) return error;
    if ((error = AppendWhole(file, text))) {
        std::error_code ignored;
        std::filesystem::remove(notePath, ignored);
        return error;
    }
    std::filesystem::remove(AnalyticsFile::WaitingPathOf(file), error);
    if (!error) std::filesystem::remove(notePath, error);  // else the note tells the next run they were sent
    return {};
}

// Writes every line kept for `file`; once written, nothing of them stays set aside.
std::error_code WriteWaiting(const std::filesystem::path& file, Kept& kept) {
    const std::string text = Joined(kept.lines);
    if (const std::error_code error = kept.setAsideFirst ? SendWithSetAside(file, text) : AppendWhole(file, text))
        return error;
    kept.lines.clear();
    kept.setAsideFirst = false;
    kept.onDisk = 0;
    return {};
}

// Sets every kept line aside for the next run. What is set aside is the whole truth then: a note
// of an earlier send goes first, so that it cannot take the new lines for sent ones.
std::error_code SetAside(const std::filesystem::path& file, const Kept& kept) {
    const auto aside = AnalyticsFile::WaitingPathOf(file);
    std::error_code error;
    std::filesystem::create_directories(aside.parent_path(), error);
    std::filesystem::remove(SendingNoteOf(file), error);
    return error ? error : engine::AtomicFile::Replace(aside, Joined(kept.lines));
}

void FlushLocked() {
    for (auto& [file, kept] : waiting) {
        if (kept.lines.empty()) continue;
        const std::string count = std::to_string(kept.lines.size()) + " report(s)";
        if (!std::filesystem::is_directory(file.parent_path().parent_path())) {
            engine::Log::Info("analytics: the data folder of " + file.string() + " is gone, and the " + count +
                              " kept for it with it");
        } else if (!WriteWaiting(file, kept)) {
            engine::Log::Info("analytics: " + count + " kept written to " + file.string() + " at the end of the run");
        } else if (const std::error_code error = SetAside(file, kept)) {
            // The set-aside file was not replaced, so what an earlier run set aside in it is still there.
            engine::Log::Warning("analytics: " + std::to_string(kept.lines.size() - kept.onDisk) + " report(s) for " +
                                 file.string() + " are lost: they could not be set aside in " +
                                 AnalyticsFile::WaitingPathOf(file).string() + " (" + error.message() + ")" +
                                 (kept.onDisk ? "; the " + std::to_string(kept.onDisk) +
                                                    " an earlier run set aside there stay for the next run"
                                              : ""));
        } else {
            engine::Log::Warning("analytics: " + count + " for " + file.string() + " set aside in " +
                                 AnalyticsFile::WaitingPathOf(file).string() + " for the next run");
        }
    }
    waiting.clear();
}

// Writes one report to `file`, after those kept for it; keeps them all when the file cannot take them.
void Write(const std::string& service, const std::filesystem::path& file, const std::string& text) {
    Kept& kept = WaitingFor(file);
    kept.lines.push_back(text);
    const size_t count = kept.lines.size();
    if (const std::error_code error = WriteWaiting(file, kept)) {
        if (kept.lines.size() > AnalyticsFile::kMostKept) {
            kept.lines.pop_front();
            if (kept.onDisk > 0) --kept.onDisk;
        }
        engine::Log::Warning(service + ": cannot write " + file.string() + " (" + error.message() + "); " +
                             std::to_string(kept.lines.size()) + " report(s) kept until it can be: " +
                             text.substr(0, text.size() - 1));
        return;
    }
    if (count > 1) engine::Log::Info(service + ": " + std::to_string(count) + " kept reports written to " + file.string());
}

// Once: the process's end is a run's end too. The log and the background worker are made before the
// handler is registered, so they are still there when the handler waits for the writes and logs.
void FlushAtExit() {
    [[maybe_unused]] static const bool registered = [] {
        engine::Log::IsEnabled();
        engine::BackgroundWorker::Shared();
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
    ++writesUnderWay;
    engine::BackgroundWorker::Shared().Run([service, file = PathOf(service), text = line.dump() + '\n'] {
        std::lock_guard lock(mutex);
        Write(service, file, text);
        --writesUnderWay;
    });
}

void AnalyticsFile::Wait() {
    {
        std::lock_guard lock(mutex);
        if (writesUnderWay == 0) return;
    }
    engine::BackgroundWorker::Shared().Run([] {}).wait();
}

void AnalyticsFile::Flush() { OnWorkerWhenWritten(FlushLocked); }

std::filesystem::path AnalyticsFile::PathOf(const std::string& service) {
    std::string stem = service;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return engine::Application::persistentDataPath() / "analytics" / (stem + ".jsonl");
}

std::filesystem::path AnalyticsFile::WrittenFileOf(const std::string& service) {
    Wait();
    return PathOf(service);
}

std::filesystem::path AnalyticsFile::WaitingPathOf(const std::filesystem::path& file) {
    return file.parent_path().parent_path() / "analytics-waiting" / file.filename();
}

}  // namespace platform
