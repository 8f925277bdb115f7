#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <vector>

namespace Painting {

// Writes undo snapshot files on the background worker, so a snapshot costs the game thread only the
// copy of the canvas. Until its file is written a snapshot's bytes stay here, and reading it back
// takes them from here; a file is removed only once its write is over.
class SnapshotWriter {
public:
    SnapshotWriter() = default;
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;
    ~SnapshotWriter();

    void Write(const std::filesystem::path& file, std::vector<uint8_t> bytes);
    // The bytes of a snapshot whose write has not yet been collected; nullptr when there is none.
    std::shared_ptr<const std::vector<uint8_t>> Pending(const std::filesystem::path& file) const;
    // Waits for the write of this file, if any, and forgets it.
    void Forget(const std::filesystem::path& file);

    // A write that is over: the file, its bytes and whether they reached the disk.
    struct Done {
        std::filesystem::path file;
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        bool written;
    };
    // The writes that are over (every one when `wait`), now forgotten.
    std::vector<Done> Collect(bool wait);

private:
    struct Job {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::future<bool> written;
    };
    std::map<std::filesystem::path, Job> jobs_;
};

}  // namespace Painting
