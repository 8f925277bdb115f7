// The whole game played headless by the autoplay: one session from the splash through the menu,
// the waiting room and the tool puzzle to the end of a clinic level and back to the waiting room,
// from an empty data folder as on a first launch. The goal: at least 1000 game seconds played per
// wall second. The session is the same every time (a fixed seed), so its game seconds are known
// and the goal is a time budget per session.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "RatioReporter.h"
#include "apps/Autoplay.h"
#include "apps/AutoplayBot.h"
#include "engine/base/Log.h"
#include "game/frontend/SelectionController.h"

namespace {

constexpr double kGoalGameSecondsPerWallSecond = 1000;
constexpr unsigned long long kSeed = 1;
constexpr int kLevels = 11;  // the clinic's levels; the session plays the one it draws

double gameSecondsOfSession = 0;

CommandLine SessionLine(const std::filesystem::path& dataDir) {
    CommandLine line;
    line.mode = CommandLine::Mode::Autoplay;
    line.autoplayHeadless = true;
    line.seed = kSeed;
    line.dataDir = dataDir.string();
    return line;
}

std::set<AutoplayBot::Pair> EveryPair() {
    std::set<AutoplayBot::Pair> every;
    for (int level = 0; level < kLevels; ++level)
        for (int patient = 0; patient < SelectionController::kPatients; ++patient) every.insert({level, patient});
    return every;
}

void Session(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "dentist-autoplay-bench";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        std::set<AutoplayBot::Pair> wanted = EveryPair();
        state.ResumeTiming();
        const AutoplaySession session = PlayAutoplaySession(SessionLine(dataDir), wanted, false, {}, nullptr, false);
        if (!session.started || session.failure) {
            state.SkipWithError(session.failure ? session.failure->c_str() : "the game did not start");
            break;
        }
        gameSecondsOfSession = session.gameSeconds;
    }
    state.counters["game_seconds"] = gameSecondsOfSession;
    std::filesystem::remove_all(dataDir);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEnabled(false);  // every scene load logs its name
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Autoplay/Session", Session)->Unit(benchmark::kMillisecond)->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double budget = gameSecondsOfSession / kGoalGameSecondsPerWallSecond;
    const bool met = reporter.PrintRatios({{"AutoplaySession", "Autoplay/Session", "", 1.0, budget}});
    const double wall = reporter.SecondsOf("Autoplay/Session");
    std::printf("autoplay: one session of %.0f game seconds in %.3f wall seconds: %.0f game seconds per wall second, "
                "goal >= %.0f\n",
                gameSecondsOfSession, wall, wall > 0 ? gameSecondsOfSession / wall : 0, kGoalGameSecondsPerWallSecond);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
