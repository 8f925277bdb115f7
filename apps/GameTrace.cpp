/*
 * Turns changes in the running game into JSON lines by comparing, at the end of a frame, the
 * present state with what was seen last: the clinic's step and task counts, and how far the sound
 * and ad logs have been read. Analytics reports come in through a listener and wait in a locked
 * queue until they are drained. Each line passes through Write, which stamps it and gives it to
 * the file, the reader or both.
 */
#include "apps/GameTrace.h"

#include "apps/StartError.h"
#include "engine/Engine.h"
#include "engine/base/EventRecorder.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/clinic/GameManager.h"
#include "platform/AdEventLog.h"
#include "platform/AnalyticsFile.h"

GameTrace::GameTrace(const std::filesystem::path& file, bool append)
    : out_(file, append ? std::ios::app : std::ios::trunc) {
    if (!out_) throw StartError("--trace " + file.string() + ": the file cannot be written");
    // The listener holds `this`, which is why the destructor takes it away before anything else.
    // It only queues the report, since Write uses the stream and the reader without a lock.
    platform::AnalyticsFile::SetListener([this](const std::string& service, const nlohmann::json& report) {
        std::lock_guard lock(reportsLock_);
        reports_.push_back({{"service", service}, {"report", report}});
    });
}

GameTrace::~GameTrace() {
    platform::AnalyticsFile::SetListener(nullptr);
    // The last lines go to the file only: the reader may be gone with the run it watched.
    reader_ = nullptr;
    TraceAds();
    TraceReports();
}

void GameTrace::SceneChanged() {
    // Back to step -1 and no tasks, so the next scene's clinic is reported from its first step and
    // can complete a level again.
    clinic_ = {};
    Write("scene", {{"scene", engine::Engine::Current().activeScene().name}});
}

void GameTrace::InputPhase() {
    // What the ad networks did after the last frame's end comes before the news of consent.
    TraceAds();
    if (consent_.Watch()) Write("consent", {{"consent", consent_.State()}});
}

void GameTrace::EndOfFrame() {
    TracePointer();
    TraceClinic();
    TraceSounds();
    TraceAds();
    TraceReports();
}

void GameTrace::Note(const std::string& what) { Write("autoplay", {{"what", what}}); }

// emplace leaves a key that is already there alone, while "event" is assigned and replaces one.
// That is why TraceAds moves an ad's own event name to "ad" first.
void GameTrace::Write(const std::string& event, nlohmann::json details) {
    // A line that knows when it happened keeps it.
    details.emplace("frame", engine::Time::frameCount());
    details.emplace("time", engine::Time::time());
    details["event"] = event;
    if (out_.is_open()) out_ << details.dump() << '\n';
    if (reader_) reader_(details);
}

void GameTrace::TracePointer() {
    const bool pressed = engine::Input::GetMouseButtonDown(0), released = engine::Input::GetMouseButtonUp(0);
    if (!pressed && !released) return;
    const engine::Vec3 at = engine::Input::mousePosition();
    Write(pressed ? "press" : "release", {{"x", at.x}, {"y", at.y}});
}

// Compares the clinic with the copy in clinic_. With 4 tools, CurruntTool going from 0 to 1 writes
// "step completed" 0 and "step opened" 1; going from 3 to 4 writes "step completed" 3 and then
// "level completed", as there is no tool 4 to open.
void GameTrace::TraceClinic() {
    const GameManager* clinic = GameManager::instance.get();
    if (!clinic) return;
    const int steps = static_cast<int>(clinic->UseabletoolsList.size());
    // Catches up one line at a time when several tasks end within a frame: from 1 to 3 it writes
    // tasks 1 and 2, numbered from 0.
    for (; clinic_.completedTasks < clinic->CompletedTask; ++clinic_.completedTasks)
        Write("task completed", {{"task", clinic_.completedTasks}, {"tasks", clinic->totalTask}});
    if (clinic->CurruntTool != clinic_.step) {
        if (clinic_.step >= 0) Write("step completed", {{"step", clinic_.step}});
        clinic_.step = clinic->CurruntTool;
        if (clinic_.step < steps) {
            const auto& tool = clinic->UseabletoolsList[static_cast<size_t>(clinic_.step)].ToolObject;
            Write("step opened", {{"step", clinic_.step}, {"steps", steps}, {"tool", tool ? tool->name() : ""}});
        }
    }
    // A clinic with an empty tool list never counts as completed, and the flag keeps the line from
    // being repeated each frame.
    if (steps > 0 && clinic_.step >= steps && !clinic_.levelCompleted) {
        clinic_.levelCompleted = true;
        Write("level completed", {{"level", clinic->LevelNumber}, {"patient", clinic->SelectedCharacterNumber}});
    }
}

void GameTrace::TraceSounds() {
    const auto& sounds = engine::EventRecorder::sounds();
    for (; soundsSeen_ < sounds.size(); ++soundsSeen_)
        Write("sound", {{"clip", sounds[soundsSeen_].clip}, {"source", sounds[soundsSeen_].source}});
}

void GameTrace::TraceAds() {
    for (const auto& ad : platform::AdEventLog::Since(adsSeen_)) {
        // Counts the entries taken, so the next call asks only for those that follow.
        ++adsSeen_;
        nlohmann::json line = platform::AdEventLog::Json(ad);
        line.erase("event");
        line["ad"] = ad.event;
        // Ads are drained after they happened, so the consent is looked up for the ad's own frame,
        // not the present one.
        line["consent"] = consent_.StateAt(ad.frame, ad.consent);
        Write("ad", std::move(line));
    }
}

void GameTrace::TraceReports() {
    std::vector<nlohmann::json> reports;
    {
        // The queue is emptied under the lock but written outside it, so a thread that reports
        // does not wait for the file or the reader.
        std::lock_guard lock(reportsLock_);
        reports.swap(reports_);
    }
    for (auto& report : reports) Write("analytics", std::move(report));
    // Flushed here because this is the last call of EndOfFrame: the file then holds the whole
    // frame, even if the process is killed later.
    if (out_.is_open()) out_.flush();
}
