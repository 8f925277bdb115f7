#include "apps/Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "apps/AdRequestAudit.h"
#include "apps/AutoplayBot.h"
#include "apps/AutoplayWindow.h"
#include "apps/GameTrace.h"
#include "apps/HeadlessRunner.h"
#include "engine/Engine.h"
#include "engine/base/BackgroundWorker.h"
#include "engine/base/FileText.h"
#include "engine/core/SceneError.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/frontend/SelectionController.h"

namespace {
using Pair = AutoplayBot::Pair;

// "all" (or nothing) for every number below `count`, else the numbers listed ("0,2,5") below it.
std::vector<int> Chosen(const std::string& option, int count) {
    std::set<std::string> listed;
    std::stringstream list(option);
    for (std::string number; std::getline(list, number, ',');) listed.insert(number);
    std::vector<int> chosen;
    for (int i = 0; i < count; ++i)
        if (option.empty() || option == "all" || listed.contains(std::to_string(i))) chosen.push_back(i);
    return chosen;
}

// What the process holds in memory now, in kB.
long ResidentKilobytes() {
    std::string text;
    (void)engine::FileText::Read("/proc/self/statm", text);  // like the game's files: no C library FILE
    std::istringstream statm(text);
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(DENTIST_SANITIZE_ADDRESS)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// What the game holds on the heap now, in kB, as AddressSanitizer's allocator counts it: without the
// sanitizer's own memory (its shadow, its record of allocation stacks, the pages its allocator keeps).
std::optional<long> HeapInUseKilobytes() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
std::optional<long> HeapInUseKilobytes() { return std::nullopt; }
#endif

// A soak run's figures: resident memory (and, where it can be told, the heap in use) after the
// first session and after the last, and how much of the growth came in the second half of the run
// (when what is filled once, by the game or by a sanitizer, has long been filled).
class MemoryWatch {
public:
    // Room for every session's figures is made at the start, so the record adds nothing to the
    // heap it measures.
    explicit MemoryWatch(size_t sessions) {
        resident_.afterSession.reserve(sessions);
        heap_.afterSession.reserve(sessions);
    }
    // Read once the background worker has done what the session left it (freeing the scene files
    // it parsed), so the figures do not depend on how far it got.
    void SessionEnded() {
        engine::BackgroundWorker::Shared().Run([] {}).wait();
        resident_.Read(ResidentKilobytes());
        if (const auto heap = HeapInUseKilobytes()) heap_.Read(*heap);
    }
    void Print(std::ostream& out) const {
        resident_.Print("resident memory", out);
        heap_.Print("heap in use", out);
    }

private:
    struct Figure {
        std::vector<long> afterSession;  // in kB, after session 1, 2, ...
        void Read(long kilobytes) { afterSession.push_back(kilobytes); }
        void Print(const char* what, std::ostream& out) const {
            if (afterSession.empty()) return;
            const size_t last = afterSession.size(), half = last / 2;
            PrintGrowth(std::string(what) + ":", 1, last, out);
            if (half > 1) PrintGrowth(std::string(what) + ", second half:", half, last, out);
        }
        void PrintGrowth(const std::string& what, size_t from, size_t to, std::ostream& out) const {
            const long before = afterSession[from - 1], after = afterSession[to - 1];
            out << what << ' ' << before << " kB after session " << from << ", " << after << " kB after session " << to
                << ": grew by " << after - before << " kB\n";
        }
    };
    Figure resident_, heap_;
};

// The progress: a line per event, or one bar redrawn in place on a terminal.
class Progress {
public:
    Progress(size_t total, std::ostream& out) : total_(total), out_(out), bar_(isatty(STDOUT_FILENO) != 0) {}

    void Event(const std::string& what) {
        const std::string line = "[" + std::to_string(finished_.size()) + "/" + std::to_string(total_) + "] " + what;
        if (bar_)
            out_ << "\r\033[K" << Bar() << ' ' << line << std::flush;
        else
            out_ << "autoplay " << line << " (game " << GameSeconds() << " s)\n";
    }
    void Finished(Pair pair) {
        finished_.insert(pair);
        Event("level " + std::to_string(pair.first) + ", patient " + std::to_string(pair.second) + " finished");
    }
    void End() const {
        if (bar_) out_ << '\n';
    }
    bool IsFinished(Pair pair) const { return finished_.contains(pair); }

private:
    std::string Bar() const {
        constexpr size_t kWidth = 30;
        const size_t filled = total_ ? std::min(kWidth, finished_.size() * kWidth / total_) : kWidth;
        return "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "]";
    }
    static std::string GameSeconds() {
        std::ostringstream s;
        s.precision(1);
        s << std::fixed << engine::Time::time();
        return s.str();
    }

    size_t total_;
    std::ostream& out_;
    bool bar_;
    std::set<Pair> finished_;
};

void PrintTable(const std::vector<int>& levels, const std::vector<int>& patients, const Progress& progress,
                std::ostream& out) {
    out << "level \\ patient";
    for (int p : patients) out << "   " << p;
    out << '\n';
    for (int l : levels) {
        const std::string row = std::to_string(l);
        out << row << std::string(15 - row.size(), ' ');
        for (int p : patients) out << (progress.IsFinished({l, p}) ? "  ok" : "   -");
        out << '\n';
    }
}

// How many levels the clinic scene sets up.
int ClinicLevels(engine::Engine& engine) {
    if (!engine.ScenePath("ClinicScene")) return 0;
    engine::SceneDocuments::Document scene;
    try {
        scene = engine.SceneDocument("ClinicScene");
    } catch (const engine::SceneError&) {
        return 0;
    }
    for (const auto& object : scene->value("objects", nlohmann::json::array()))
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameManager") return static_cast<int>(component["Levels"].size());
    return 0;
}

// One session: a new engine started as `line` says, the bot playing until it has finished one
// pair of `wanted` (every pair when `everyPair`), failed, or the window was closed. Finished pairs
// are taken out of `wanted`.
struct AutoplaySession {
    bool started = true;  // false: the game could not start (the reason is on stderr)
    bool windowClosed = false;
    double gameSeconds = 0;
    std::optional<std::string> failure;
};

// What one session plays in: its own engine, and the audit of the ads it asks for (every run is an
// audit of its ads, read from its trace, kept in a file only with --trace), which outlives the engine.
struct SessionStage {
    AdRequestAudit ads;
    engine::Engine engine;
};

AutoplaySession PlayAutoplaySession(SessionStage& stage, const CommandLine& line, std::set<Pair>& wanted,
                                    bool everyPair, const AutoplayBot::Listener& listener, AutoplayWindow* window,
                                    bool appendTrace) {
    AutoplaySession session;
    AdRequestAudit& ads = stage.ads;
    engine::Engine& engine = stage.engine;
    if (window) window->Attach();
    if (!StartGame(engine, line, appendTrace)) {
        session.started = false;
        return session;
    }
    GameTrace* trace = engine.GetSystem<GameTrace>();
    if (!trace) trace = &engine.AddSystem<GameTrace>();
    trace->SetReader([&ads](const nlohmann::json& traced) { ads.Read(traced); });
    size_t finishedHere = 0;
    const auto note = [&](const std::string& what) {
        trace->Note(what);
        if (listener.progress) listener.progress(what);
    };
    AutoplayBot bot(engine, engine::Input::UseHeadless(), wanted,
                    {note,
                     [&](Pair pair) {
                         wanted.erase(pair);
                         ++finishedHere;
                         if (listener.finished) listener.finished(pair);
                     },
                     listener.sight},
                    line.consentAnswer == "reject" ? AutoplayBot::ConsentAnswer::RejectAll
                                                   : AutoplayBot::ConsentAnswer::AcceptAll);
    while (!bot.Done() && (everyPair || finishedHere == 0)) {
        bot.BeforeFrame();
        engine.Step();
        if (const auto& missing = engine.missingSceneRequested())
            session.failure = "the game asked for the scene \"" + *missing + "\", which it does not have";
        if (bot.failure()) session.failure = bot.failure();
        if (session.failure) break;
        if (window && !window->Present()) {
            session.windowClosed = true;
            break;
        }
    }
    if (const auto problem = ads.Problem(); problem && !session.failure) session.failure = *problem;
    note("ads: " + ads.Summary());
    session.gameSeconds = engine::Time::time();
    return session;
}

}  // namespace

int RunAutoplay(const CommandLine& line, AutoplayWindow* window, const AutoplayPicture& picture) {
    // The first session's engine tells how many levels the clinic has: the scene it reads for that
    // is the one it plays, read once.
    auto stage = std::make_unique<SessionStage>();
    const std::vector<int> levels = Chosen(line.autoplayLevels, ClinicLevels(stage->engine));
    const std::vector<int> patients = Chosen(line.autoplayCharacters, SelectionController::kPatients);
    if (levels.empty() || patients.empty()) {
        std::cerr << "dentist autoplay: no level or patient to play (--levels '" << line.autoplayLevels
                  << "', --characters '" << line.autoplayCharacters << "')\n";
        return 2;
    }
    std::set<Pair> wanted;
    for (int l : levels)
        for (int p : patients) wanted.insert({l, p});
    // Without a choice (or repeating) each session plays one level with the patient it meets; with a
    // choice, until all are done.
    const bool everyPair = !line.autoplayRepeat && (!line.autoplayLevels.empty() || !line.autoplayCharacters.empty());
    Progress progress(everyPair ? wanted.size() : static_cast<size_t>(line.sessions), std::cout);
    std::set<std::string> pictured;
    const AutoplayBot::Listener listener{[&](const std::string& what) { progress.Event(what); },
                                         [&](Pair pair) { progress.Finished(pair); },
                                         [&](const std::string& name) {
                                             if (picture && pictured.insert(name).second) picture(name);
                                         }};
    std::optional<std::string> failure;
    bool windowClosed = false;
    double gameSeconds = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const std::set<Pair> asked = wanted;
    MemoryWatch memory(static_cast<size_t>(line.sessions));  // at least 1

    for (int s = 0; s < line.sessions && !failure && !windowClosed && !wanted.empty(); ++s) {
        if (!stage) stage = std::make_unique<SessionStage>();
        const AutoplaySession session = PlayAutoplaySession(*stage, line, wanted, everyPair, listener, window, s > 0);
        stage.reset();  // one engine at a time: the next one resets what the process holds
        if (!session.started) return 2;
        gameSeconds += session.gameSeconds;
        failure = session.failure;
        windowClosed = session.windowClosed;
        if (line.autoplayRepeat && wanted.empty()) wanted = asked;
        memory.SessionEnded();
    }
    progress.End();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    PrintTable(levels, patients, progress, std::cout);
    std::cout << "played " << static_cast<long>(gameSeconds) << " game seconds in " << wall << " wall seconds: "
              << static_cast<long>(wall > 0 ? gameSeconds / wall : 0) << " game seconds per wall second\n";
    if (line.autoplayRepeat) memory.Print(std::cout);
    if (windowClosed) return 0;  // the watcher had seen enough
    if (failure) {
        std::cerr << "dentist autoplay: " << *failure << '\n';
        return 1;
    }
    if (everyPair && !wanted.empty()) {
        std::cerr << "dentist autoplay: " << wanted.size() << " level x patient pairs were not finished\n";
        return 1;
    }
    return 0;
}
