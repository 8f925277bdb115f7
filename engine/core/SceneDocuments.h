#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The scene files of the build list, read and parsed by the background worker as soon as the
// list is known and kept, so a frame that loads a scene only builds its objects. A kept file
// that changed on disk since (its size or its time) is read again when it is loaded; a file
// never read ahead is read when it is loaded and not kept. A document the worker parsed is freed
// by the worker too (see BackgroundWorker).
class SceneDocuments {
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    SceneDocuments() = default;
    SceneDocuments(const SceneDocuments&) = delete;
    SceneDocuments& operator=(const SceneDocuments&) = delete;
    // Files still queued are not read; one being read is finished by the worker and dropped. The
    // documents kept are freed on the worker too, off the game thread (thousands of values each).
    ~SceneDocuments();

    // Reads and parses a scene file now. Throws SceneError naming the file when it cannot be
    // opened or is not a JSON document we can use.
    static nlohmann::json Read(const std::filesystem::path& file);

    // Queues `files` for the background worker, in order; files already kept or queued stay as they are.
    void ReadAhead(const std::vector<std::filesystem::path>& files);
    // The document of `file`: the one read ahead (waiting while the reader is on it), else read
    // now. A failed read ahead throws here, as Read would have.
    Document Get(const std::filesystem::path& file);

private:
    // The state of a file on disk when it was read, to notice that it changed.
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    // A file read: its document, or the message of the SceneError that reading it threw.
    struct Parsed {
        Document document;
        std::string error;
        Stamp stamp;
    };
    struct Entry {
        enum class State { Queued, Reading, Read } state = State::Queued;
        Parsed parsed;
    };

    // The files kept, shared with the worker's jobs so that a job never outlives what it fills.
    struct Kept {
        std::mutex mutex;
        std::condition_variable entryRead;
        std::map<std::filesystem::path, Entry> entries;
        bool closed = false;  // its owner is gone: nothing more is read

        // Reads the entry's file on this thread, without holding the lock while it reads.
        void ReadInto(Entry& entry, const std::filesystem::path& file, std::unique_lock<std::mutex>& lock);
        void ReadIfQueued(const std::filesystem::path& file);
    };

    static Stamp StampOf(const std::filesystem::path& file);
    static Parsed ReadStamped(const std::filesystem::path& file);

    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace engine
