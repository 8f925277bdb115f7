#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The scene files of the build list, read and parsed on a thread of their own as soon as the
// list is known and kept, so a frame that loads a scene only builds its objects. A kept file
// that changed on disk since (its size or its time) is read again when it is loaded; a file
// never read ahead is read when it is loaded and not kept.
class SceneDocuments {
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    SceneDocuments() = default;
    SceneDocuments(const SceneDocuments&) = delete;
    SceneDocuments& operator=(const SceneDocuments&) = delete;
    // Waits for the file being read, if any; the others are not read.
    ~SceneDocuments();

    // Reads and parses a scene file now. Throws SceneError naming the file when it cannot be
    // opened or is not a JSON document we can use.
    static nlohmann::json Read(const std::filesystem::path& file);

    // Queues `files` for the reader thread, in order; files already kept or queued stay as they are.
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

    static Stamp StampOf(const std::filesystem::path& file);
    static Parsed ReadStamped(const std::filesystem::path& file);
    // Reads the entry's file on this thread, without holding the lock while it reads.
    void ReadInto(Entry& entry, const std::filesystem::path& file, std::unique_lock<std::mutex>& lock);
    void ReadQueued();

    std::mutex mutex_;
    std::condition_variable entryRead_;
    std::map<std::filesystem::path, Entry> entries_;
    std::deque<std::filesystem::path> queue_;
    std::thread reader_;
    bool readerRunning_ = false;
    bool stopping_ = false;
};

}  // namespace engine
