#pragma once
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

#include "apps/ConsentWatch.h"

// `--trace FILE`: what happened in a run, one JSON line each, stamped with the frame and the game
// time: scenes loaded, presses and releases of the pointer, clinic steps opened and completed,
// tasks and the level completed, sounds started, analytics reports, every ad requested, shown,
// closed, rewarded and paid for (each with the consent state then), the gathering of consent,
// and what the autoplay says it does. Plugged into an engine as a system, it looks at the game at
// the start and the end of every frame. docs/autoplay.md lists the lines.
class GameTrace : public engine::EngineSystem {
public:
    using Reader = std::function<void(const nlohmann::json& line)>;

    // Gives its lines only to its reader (the autoplay's audit of the ads).
    GameTrace() = default;
    // Writes to `file`, emptied first unless `append` (a later session of the same autoplay run).
    // Throws StartError when the file cannot be written.
    GameTrace(const std::filesystem::path& file, bool append);
    ~GameTrace() override;
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    void SceneChanged() override;
    void InputPhase() override;
    void EndOfFrame() override;

    // Every line from now on is also given to `reader` (one at a time; empty: none).
    void SetReader(Reader reader) { reader_ = std::move(reader); }

    // A line of the autoplay's own ("step 2/4 done").
    void Note(const std::string& what);

private:
    struct Clinic {
        int step = -1;
        int completedTasks = 0;
        bool levelCompleted = false;
    };

    void Write(const std::string& event, nlohmann::json details = nlohmann::json::object());
    void TracePointer();
    void TraceClinic();
    void TraceSounds();
    void TraceReports();
    void TraceAds();

    std::ofstream out_;
    Reader reader_;
    ConsentWatch consent_;
    size_t adsSeen_ = 0;
    Clinic clinic_;
    size_t soundsSeen_ = 0;
    // Reports arrive on any thread; they are written at the end of the frame that follows.
    std::mutex reportsLock_;
    std::vector<nlohmann::json> reports_;
};
