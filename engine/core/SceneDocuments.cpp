#include "engine/core/SceneDocuments.h"

#include <fstream>
#include <system_error>

#include "engine/base/JsonReader.h"
#include "engine/core/SceneError.h"

namespace engine {

SceneDocuments::~SceneDocuments() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (reader_.joinable()) reader_.join();
}

nlohmann::json SceneDocuments::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A folder opens like a file here but throws on the first read.
    if (!in || !std::filesystem::is_regular_file(file)) throw SceneError(file.string() + ": cannot open the scene file");
    try {
        return JsonReader::Parse(in);
    } catch (const JsonReader::Error& e) {
        throw SceneError(file.string() + ": malformed JSON: " + e.what());
    }
}

SceneDocuments::Stamp SceneDocuments::StampOf(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::directory_entry entry(file, ignored);
    return {entry.last_write_time(ignored), entry.file_size(ignored)};
}

SceneDocuments::Parsed SceneDocuments::ReadStamped(const std::filesystem::path& file) {
    // Stamped before reading, so a change while it reads is noticed at the next load.
    Parsed parsed;
    parsed.stamp = StampOf(file);
    try {
        parsed.document = std::make_shared<const nlohmann::json>(Read(file));
    } catch (const SceneError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

void SceneDocuments::ReadInto(Entry& entry, const std::filesystem::path& file, std::unique_lock<std::mutex>& lock) {
    entry.state = Entry::State::Reading;
    lock.unlock();
    Parsed parsed = ReadStamped(file);
    lock.lock();
    entry.parsed = std::move(parsed);
    entry.state = Entry::State::Read;
    entryRead_.notify_all();
}

void SceneDocuments::ReadAhead(const std::vector<std::filesystem::path>& files) {
    bool startReader = false;
    {
        std::lock_guard lock(mutex_);
        for (const auto& file : files)
            if (entries_.try_emplace(file).second) queue_.push_back(file);
        startReader = !queue_.empty() && !readerRunning_;
        if (startReader) readerRunning_ = true;
    }
    if (!startReader) return;
    if (reader_.joinable()) reader_.join();  // the last reader found its queue empty and ended
    reader_ = std::thread([this] { ReadQueued(); });
}

void SceneDocuments::ReadQueued() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !queue_.empty()) {
        const std::filesystem::path file = std::move(queue_.front());
        queue_.pop_front();
        Entry& entry = entries_[file];
        if (entry.state == Entry::State::Queued) ReadInto(entry, file, lock);
    }
    readerRunning_ = false;
}

SceneDocuments::Document SceneDocuments::Get(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    auto found = entries_.find(file);
    if (found == entries_.end()) {
        lock.unlock();
        return std::make_shared<const nlohmann::json>(Read(file));
    }
    Entry& entry = found->second;
    entryRead_.wait(lock, [&] { return entry.state != Entry::State::Reading; });
    if (entry.state == Entry::State::Queued || entry.parsed.stamp != StampOf(file)) ReadInto(entry, file, lock);
    if (!entry.parsed.error.empty()) {
        // Read again at the next load: the file may be mended by then.
        entry.state = Entry::State::Queued;
        throw SceneError(entry.parsed.error);
    }
    return entry.parsed.document;
}

}  // namespace engine
