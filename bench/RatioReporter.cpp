/*
 * Gathers the benchmarks' results as they are reported and judges them after the run. ReportRuns
 * hands each batch on to the console table and files the usable runs in figures_. Value looks a
 * pair up there, and PrintRatios turns the answers into lines and one verdict, so it has figures
 * to judge only once the benchmarks have run with this reporter.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; a single run stands for itself.
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1)) continue;
        // The function name leaves out suffixes such as the one UseRealTime adds, so a pair names
        // its benchmark as it was registered.
        Figures& figures = figures_[run.run_name.function_name];
        figures.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
    }
}

double RatioReporter::Value(const Pair& pair) const {
    auto ours = figures_.find(pair.ours);
    if (ours == figures_.end()) return -1;
    auto counter = [&](const std::string& name) {
        auto found = ours->second.counters.find(name);
        return found == ours->second.counters.end() ? -1.0 : found->second;
    };
    if (!pair.valueCounter.empty()) return counter(pair.valueCounter);
    double measure = pair.budgetSeconds;
    if (!pair.peer.empty()) {
        auto peer = figures_.find(pair.peer);
        measure = peer == figures_.end() ? 0 : peer->second.seconds;
    }
    // A measure of 0 means an unmeasured peer or no budget. Against a budget of 1/60 s, 1 ms of
    // ours gives 0.001 * 60 = 0.06.
    return measure > 0 ? ours->second.seconds / measure : -1;
}

bool RatioReporter::PrintRatios(const std::vector<Pair>& pairs) const {
    bool allMet = true;
    for (const Pair& pair : pairs) {
        const char* sense = pair.atLeast ? ">=" : "<=";
        const double value = Value(pair);
        if (value < 0) {
            std::printf("ratio %s missing goal %s %.2f\n", pair.name.c_str(), sense, pair.goal);
            allMet = false;
            continue;
        }
        const bool met = pair.atLeast ? value >= pair.goal : value <= pair.goal;
        allMet = allMet && met;
        std::printf("ratio %s %.3f goal %s %.2f%s\n", pair.name.c_str(), value, sense, pair.goal, met ? "" : " MISSED");
    }
    std::fflush(stdout);
    return allMet;
}
