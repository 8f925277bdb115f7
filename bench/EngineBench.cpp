// The engine's frame costs, each printed as a figure with its goal (see RatioReporter.h):
// - how fast the game plays headless: a scripted clinic level (the scenario of level 0, as
//   `make test` plays it) and a full autoplay session from the splash, in game seconds per wall
//   second of the median play of each repetition (see PlayTimes), the median over the repetitions;
// - hitches: the worst frame of the scripted level over its median frame, headless, from the level's
//   second frame to the last before the frame that replaces its scene (the frame the loading
//   overlay covers, on a line of its own: it is a transition, not a frame of the level), and in the
//   offscreen player (every frame drawn as the window draws it) the worst frame after the first
//   against the 16.7 ms a frame has at 60 frames a second;
// - the scene switch: the frame that replaces the level's scene (the waiting room built ahead
//   under the overlay, put in place and woken; the clinic taken out of the game), headless,
//   against the 16.7 ms frame, with a quarter of it as the goal so that it never drops a frame;
// - a mini-game frame with 200 germs and bullets alive, against the 100 us it may take;
// - destroying one object and creating another among 10 000 objects against among 100.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "apps/Autoplay.h"
#include "apps/CommandLine.h"
#include "apps/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/animation/Tweens.h"
#include "engine/base/BackgroundWorker.h"
#include "engine/base/Log.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#ifdef DENTIST_DESKTOP
#include "apps/desktop/MixerAudio.h"
#include "apps/desktop/OffscreenView.h"
#endif

namespace {

const std::filesystem::path kDataFolder = std::filesystem::temp_directory_path() / "dentist-engine-bench";

// Silences what the runners print while they are timed.
class Quiet {
public:
    Quiet() : old_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~Quiet() { std::cout.rdbuf(old_); }
    std::string text() const { return captured_.str(); }

private:
    std::stringstream captured_;
    std::streambuf* old_;
};

// Each play starts with an empty data folder, once the files the play before still had on their way
// (written on the background worker) are in it.
void EmptyDataFolder() {
    engine::BackgroundWorker::Shared().Run([] {}).wait();
    std::filesystem::remove_all(kDataFolder);
}

CommandLine ScriptedLevel() {
    CommandLine line;
    line.mode = CommandLine::Mode::Scenario;
    line.scenarioFile = DENTIST_SOURCE_DIR "/tests/scenarios/clinic_level0.json";
    line.dataDir = kDataFolder.string();
    line.seed = 1;
    return line;
}

// One frame's wall time, and whether a scene was replaced in it.
struct FrameTime {
    double seconds;
    bool switchedScene;
};

// The wall time from the end of one frame to the end of the next: one frame's work and what the
// scenario runner does between frames (and, in the player, the drawing of the frame). A frame in
// which a scene was replaced (at the end of the frame before, so its time counts the load and the
// new scene's first frame) is a switch.
class FrameClock : public engine::EngineSystem {
public:
    explicit FrameClock(std::function<void()> draw = {}) : draw_(std::move(draw)) {}
    void SceneChanged() override { switched_ = true; }
    void EndOfFrame() override {
        if (draw_) draw_();
        const auto now = std::chrono::steady_clock::now();
        if (seen_) frames_.push_back({std::chrono::duration<double>(now - last_).count(), switched_});
        switched_ = false;
        last_ = now;
        seen_ = true;
    }
    // From the second frame on (the first has no frame before it).
    const std::vector<FrameTime>& frames() const { return frames_; }

private:
    std::function<void()> draw_;
    std::vector<FrameTime> frames_;
    std::chrono::steady_clock::time_point last_;
    bool seen_ = false;
    bool switched_ = false;
};

// The frames of plays of one scripted level. A play repeats the one before frame for frame, so each
// frame keeps the least time a play took for it: a frame that another process preempted in one play
// is not taken for a hitch; one that is slow in every play is.
class PlayFrames {
public:
    void Add(const std::vector<FrameTime>& play) {
        if (frames_.empty()) frames_ = play;
        for (size_t i = 0; i < frames_.size() && i < play.size(); ++i)
            frames_[i].seconds = std::min(frames_[i].seconds, play[i].seconds);
    }
    // The worst frame of the level over its median frame: from its second frame to the last before
    // the frame that replaced its scene.
    double LevelWorstOverMedian() const {
        std::vector<double> sorted = LevelFrames();
        if (sorted.size() < 2) return 0;
        std::sort(sorted.begin(), sorted.end());
        return sorted.back() / sorted[sorted.size() / 2];
    }
    // Which frame of the level was its worst (its second frame is 2).
    double LevelWorstFrameNumber() const {
        const std::vector<double> level = LevelFrames();
        return level.empty() ? 0 : static_cast<double>(std::max_element(level.begin(), level.end()) - level.begin()) + 2;
    }
    // The worst frame that replaced a scene, in seconds.
    double WorstSwitch() const {
        double worst = 0;
        for (const FrameTime& f : frames_)
            if (f.switchedScene) worst = std::max(worst, f.seconds);
        return worst;
    }
    // The worst frame after the first measured, in seconds.
    double Worst() const {
        double worst = 0;
        for (size_t i = 1; i < frames_.size(); ++i) worst = std::max(worst, frames_[i].seconds);
        return worst;
    }

private:
    std::vector<double> LevelFrames() const {
        std::vector<double> level;
        for (const FrameTime& f : frames_) {
            if (f.switchedScene) break;
            level.push_back(f.seconds);
        }
        return level;
    }

    std::vector<FrameTime> frames_;
};

// The wall time of each play of a benchmark's iterations. A play's speed is its game seconds over
// the median play's wall time: a play that another process preempted (the machine is shared) is
// not taken for the game's speed, one that is slow every time is.
class PlayTimes {
public:
    template <class Play>
    void Time(const Play& play) {
        const auto start = std::chrono::steady_clock::now();
        play();
        seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double GameSecondsPerSecond(double gameSeconds) const {
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : gameSeconds / sorted[sorted.size() / 2];
    }

private:
    std::vector<double> seconds_;
};

// One play of the scripted level per iteration, timed from the engine's making to its end; counts
// its game seconds per wall second, and over the iterations' plays its worst frame and the frame
// that replaces its scene.
void ScriptedClinicPlay(benchmark::State& state) {
    double gameSeconds = 0;
    PlayFrames plays;
    PlayTimes times;
    for (auto _ : state) {
        EmptyDataFolder();
        times.Time([&] {
            engine::Engine engine;
            FrameClock& clock = engine.AddSystem<FrameClock>();
            int result = 0;
            {
                Quiet quiet;
                result = PlayScenario(engine, ScriptedLevel());
            }
            if (result != 0) state.SkipWithError("the scripted level failed");
            gameSeconds = engine::Time::time();
            plays.Add(clock.frames());
        });
    }
    state.counters["game_seconds_per_second"] = times.GameSecondsPerSecond(gameSeconds);
    state.counters["level_worst_over_median"] = plays.LevelWorstOverMedian();
    state.counters["level_worst_frame"] = plays.LevelWorstFrameNumber();
    state.counters["switch_over_budget"] = plays.WorstSwitch() / RatioReporter::kFrameSeconds;
}

#ifdef DENTIST_DESKTOP
// The scripted level in the offscreen player: each frame drawn with the window's renderer.
void ScriptedClinicInThePlayer(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        EmptyDataFolder();
        engine::Engine engine;
        std::string error;
        auto view = OffscreenView::Open(540, 960, engine.contentDirectory(), error);
        if (!view) {
            state.SkipWithError(("cannot draw offscreen: " + error).c_str());
            return;
        }
        MixerAudio::RegisterClipLengths();
        FrameClock& clock = engine.AddSystem<FrameClock>([&] { view->Draw(); });
        int result = 0;
        {
            Quiet quiet;
            result = PlayScenario(engine, ScriptedLevel());
        }
        if (result != 0) state.SkipWithError("the scripted level failed");
        PlayFrames play;
        play.Add(clock.frames());
        worst = play.Worst();
    }
    state.counters["worst_frame_over_budget"] = worst / RatioReporter::kFrameSeconds;
}
#endif

// A whole autoplay session from the splash: one level with one patient, back to the selection;
// its game seconds per wall second at the median session.
void AutoplaySession(benchmark::State& state) {
    double gameSeconds = 0;
    PlayTimes times;
    for (auto _ : state) {
        EmptyDataFolder();
        std::string message;
        int code = 0;
        auto line = CommandLine::Parse({"autoplay", "--headless", "--levels", "0", "--characters", "0", "--seed", "1",
                                        "--data-dir", kDataFolder.string()},
                                       message, code);
        std::string printed;
        {
            Quiet quiet;
            times.Time([&] {
                if (!line || RunAutoplay(*line) != 0) state.SkipWithError("the autoplay session failed");
            });
            printed = quiet.text();
        }
        // Its own count: "played N game seconds in ..."
        const auto at = printed.rfind("played ");
        if (at != std::string::npos) gameSeconds = std::stod(printed.substr(at + 7));
    }
    state.counters["game_seconds_per_second"] = times.GameSecondsPerSecond(gameSeconds);
}

// The germ shooting at its busiest: 100 germs in ten columns falling by tween, 100 bullets
// flying up between the columns on bodies without gravity, every one with a trigger collider. The
// bullets pass the germs without touching them: what a frame costs while nothing hits.
void MiniGameFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& panel = engine::GameObject::Create("Popup");
    constexpr float kSpacing = 0.8f;
    for (int i = 0; i < 100; ++i) {
        const float column = -4 + kSpacing * static_cast<float>(i % 10);
        const float row = kSpacing * static_cast<float>(i / 10);
        engine::GameObject& germ = engine::GameObject::Create("Germ" + std::to_string(i), &panel);
        germ.SetTag("Germ");
        germ.transform().SetPosition({column, 1 + row, 0});
        germ.AddComponent<engine::Image>();
        germ.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.5f};
        germ.GetComponent<engine::BoxCollider2D>()->isTrigger = true;
        engine::Tweens::Move(germ.transform(), {column, row - 7, 0}, 20).SetLoops(-1, engine::LoopType::Yoyo);
        engine::GameObject& bullet = engine::GameObject::Create("Bullet" + std::to_string(i), &panel);
        bullet.SetTag("Bullet");
        bullet.transform().SetPosition({column + kSpacing / 2, -6 + row, 0});
        bullet.AddComponent<engine::Image>();
        auto& body = bullet.AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        auto& collider = bullet.AddComponent<engine::BoxCollider2D>();
        collider.size = {0.15f, 0.3f};
        collider.isTrigger = true;
        body.SetVelocity({0, 2});
    }
    engine.RunFrames(10);
    for (auto _ : state) engine.Step();
}

// `objects` plain objects with a picture each; every iteration destroys the oldest, creates one
// in its place and runs the frame that carries both out.
void DestroyAndCreate(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> alive;
    auto create = [&] {
        engine::GameObject& object = engine::GameObject::Create("Thing");
        object.AddComponent<engine::Image>();
        alive.push_back(&object);
    };
    for (int i = 0; i < objects; ++i) create();
    engine.Step();
    size_t oldest = 0;
    for (auto _ : state) {
        engine::GameObject::Destroy(alive[oldest]);
        alive[oldest] = nullptr;
        ++oldest;
        create();
        engine.Step();
    }
}

// The cores this process may run on (fewer than the machine's under taskset or a container's limit).
int CoresGiven() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
    return CPU_COUNT(&set);
}

}  // namespace

int main(int argc, char** argv) {
    // The scripted level's expects read the log: it is kept, only not printed.
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    // On two cores the builds and tests around compete for the same time.
    const double playGoal = CoresGiven() <= 2 ? 1000 : 2000;
    std::vector<RatioReporter::Pair> pairs;
    benchmark::RegisterBenchmark("Play/ScriptedClinic", ScriptedClinicPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    pairs.push_back({.name = "ScriptedClinicPlay", .ours = "Play/ScriptedClinic", .goal = playGoal, .atLeast = true, .valueCounter = "game_seconds_per_second"});
    pairs.push_back({.name = "ScriptedClinicWorstFrame", .ours = "Play/ScriptedClinic", .goal = 20, .valueCounter = "level_worst_over_median"});
    pairs.push_back({.name = "ScriptedClinicSceneSwitch", .ours = "Play/ScriptedClinic", .goal = 0.25, .valueCounter = "switch_over_budget"});
#ifdef DENTIST_DESKTOP
    benchmark::RegisterBenchmark("Play/ScriptedClinicInThePlayer", ScriptedClinicInThePlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    pairs.push_back({.name = "PlayerWorstFrame", .ours = "Play/ScriptedClinicInThePlayer", .goal = 1.0, .valueCounter = "worst_frame_over_budget"});
#endif
    benchmark::RegisterBenchmark("Play/Autoplay", AutoplaySession)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    pairs.push_back({.name = "AutoplaySession", .ours = "Play/Autoplay", .goal = playGoal, .atLeast = true, .valueCounter = "game_seconds_per_second"});
    benchmark::RegisterBenchmark("Frame/MiniGame200", MiniGameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
    pairs.push_back({.name = "MiniGameFrame", .ours = "Frame/MiniGame200", .goal = 1.0, .budgetSeconds = 100e-6});
    benchmark::RegisterBenchmark("Objects/DestroyCreate10000", DestroyAndCreate)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Objects/DestroyCreate100", DestroyAndCreate)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
    pairs.push_back({.name = "DestroyCreate10000", .ours = "Objects/DestroyCreate10000", .peer = "Objects/DestroyCreate100", .goal = 2.0});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    EmptyDataFolder();
    return met ? 0 : 1;
}
