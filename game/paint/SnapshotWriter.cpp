/*
 * Keeps one job per file path: its bytes and the future of its background write. Jobs stay in the
 * map until Forget or Collect removes them, so Pending can return bytes even after the write has
 * ended. The worker uses its own copies of the path and pointer and does not touch the map.
 */
#include "game/paint/SnapshotWriter.h"

#include <chrono>

#include "engine/base/AtomicFile.h"
#include "engine/base/BackgroundWorker.h"

namespace Painting {
namespace {

// A snapshot replaces its file in one step: a crash while writing leaves the snapshot before it.
bool WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    return !engine::AtomicFile::Replace(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace

// Blocks until every write is over; the results are dropped.
SnapshotWriter::~SnapshotWriter() { Collect(true); }

void SnapshotWriter::Write(const std::filesystem::path& file, std::vector<uint8_t> bytes) {
    Forget(file);  // a snapshot of the same number written before goes first
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    jobs_[file] = {shared, engine::BackgroundWorker::Shared().Run([file, shared] { return WriteAll(file, *shared); })};
}

std::shared_ptr<const std::vector<uint8_t>> SnapshotWriter::Pending(const std::filesystem::path& file) const {
    auto job = jobs_.find(file);
    return job == jobs_.end() ? nullptr : job->second.bytes;
}

void SnapshotWriter::Forget(const std::filesystem::path& file) {
    auto job = jobs_.find(file);
    if (job == jobs_.end()) return;
    // Without this wait, an older write could still be replacing the file while a newer one
    // starts.
    job->second.written.wait();
    jobs_.erase(job);
}

std::vector<SnapshotWriter::Done> SnapshotWriter::Collect(bool wait) {
    std::vector<Done> done;
    for (auto job = jobs_.begin(); job != jobs_.end();) {
        auto& written = job->second.written;
        if (!wait && written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++job;
            continue;
        }
        // get() empties the future, so the job must leave the map right after.
        done.push_back({job->first, job->second.bytes, written.get()});
        job = jobs_.erase(job);
    }
    return done;
}

}  // namespace Painting
