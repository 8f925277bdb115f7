#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Where the analytics stand-ins put what they would have sent: one JSON line per call, appended to
// analytics/service.jsonl in the data folder (the service's name in lower case). Safe to call from
// any thread. The files are written on the background worker, in the order the reports came, so a
// report costs the thread that makes it no file work; Wait() before reading a file.
//
// Like the services' own SDKs, reports that cannot be written (a full disk, a folder that cannot
// be written) are kept and written, in order and once each, with the next report that can be; a
// write cut short is taken back, so the file never holds half a line. When the game ends (the
// process exits, or a new engine starts a new run) with reports still kept, they are written if
// the file can be written by then, else set aside in analytics-waiting/ beside the analytics
// folder, and the next run writes them first: once, even when a run is killed while writing them.
class AnalyticsFile {
public:
    using Listener = std::function<void(const std::string& service, const nlohmann::json& line)>;

    // The most reports kept for one service while its file cannot be written; older ones go first.
    static constexpr size_t kMostKept = 10000;

    static void Append(const std::string& service, const nlohmann::json& line);
    // Returns once every report appended so far is written, or kept when it cannot be.
    static void Wait();
    static std::filesystem::path PathOf(const std::string& service);
    // The file of `service`, once every report appended so far is written: for reading it.
    static std::filesystem::path WrittenFileOf(const std::string& service);
    // Where the reports for `file` that could not be written by the end of a run wait for the next.
    static std::filesystem::path WaitingPathOf(const std::filesystem::path& file);
    // The end of a run: writes what is kept, and sets aside what still cannot be written.
    static void Flush();
    // Also hands every line to `listener` (a trace of the run), on the thread that reports it;
    // a new engine starts without one.
    static void SetListener(Listener listener);
};

}  // namespace platform
