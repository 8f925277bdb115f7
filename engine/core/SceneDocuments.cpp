#include "engine/core/SceneDocuments.h"

#include <system_error>

#include "engine/base/BackgroundWorker.h"
#include "engine/base/FileText.h"
#include "engine/base/JsonReader.h"
#include "engine/core/SceneError.h"

namespace engine {

nlohmann::json SceneDocuments::Read(const std::filesystem::path& file) {
    std::string text;
    if (FileText::Read(file, text))  // a missing file or a folder in its place
        throw SceneError(file.string() + ": cannot open the scene file");
    try {
        return JsonReader::Parse(text);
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
        parsed.document = BackgroundWorker::FreedOnWorker(std::make_unique<const nlohmann::json>(Read(file)));
    } catch (const SceneError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

void SceneDocuments::Kept::ReadInto(Entry& entry, const std::filesystem::path& file, std::unique_lock<std::mutex>& lock) {
    entry.state = Entry::State::Reading;
    lock.unlock();
    Parsed parsed = ReadStamped(file);
    lock.lock();
    entry.parsed = std::move(parsed);
    entry.state = Entry::State::Read;
    entryRead.notify_all();
}

void SceneDocuments::Kept::ReadIfQueued(const std::filesystem::path& file) {
    std::unique_lock lock(mutex);
    if (closed) return;
    Entry& entry = entries[file];
    if (entry.state == Entry::State::Queued) ReadInto(entry, file, lock);
}

SceneDocuments::~SceneDocuments() {
    bool keepsNothing = false;
    {
        std::lock_guard lock(kept_->mutex);
        kept_->closed = true;
        keepsNothing = kept_->entries.empty();
    }
    // One that never read a file (an engine that loads no scene, perhaps a static one that ends
    // after the worker) has nothing to hand over.
    if (keepsNothing) return;
    BackgroundWorker::Shared().Run([kept = std::move(kept_)]() mutable { kept.reset(); });
}

void SceneDocuments::ReadAhead(const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> queued;
    {
        std::lock_guard lock(kept_->mutex);
        for (const auto& file : files)
            if (kept_->entries.try_emplace(file).second) queued.push_back(file);
    }
    // One job a file, so that a snapshot written meanwhile waits for one file at most.
    for (auto& file : queued)
        BackgroundWorker::Shared().Run([kept = std::weak_ptr<Kept>(kept_), file = std::move(file)] {
            if (auto alive = kept.lock()) alive->ReadIfQueued(file);
        });
}

SceneDocuments::Document SceneDocuments::Get(const std::filesystem::path& file) {
    std::unique_lock lock(kept_->mutex);
    auto found = kept_->entries.find(file);
    if (found == kept_->entries.end()) {
        lock.unlock();
        return std::make_shared<const nlohmann::json>(Read(file));
    }
    Entry& entry = found->second;
    kept_->entryRead.wait(lock, [&] { return entry.state != Entry::State::Reading; });
    if (entry.state == Entry::State::Queued || entry.parsed.stamp != StampOf(file)) kept_->ReadInto(entry, file, lock);
    if (!entry.parsed.error.empty()) {
        // Read again at the next load: the file may be mended by then.
        entry.state = Entry::State::Queued;
        throw SceneError(entry.parsed.error);
    }
    return entry.parsed.document;
}

}  // namespace engine
