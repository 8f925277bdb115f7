#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; a single run stands for itself.
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
            seconds_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

bool RatioReporter::PrintRatios(const std::vector<Pair>& pairs) const {
    bool allMet = true;
    for (const Pair& pair : pairs) {
        auto ours = seconds_.find(pair.ours), peer = seconds_.find(pair.peer);
        const double measure = pair.peer.empty() ? pair.budgetSeconds : (peer == seconds_.end() ? 0 : peer->second);
        if (ours == seconds_.end() || measure <= 0) {
            std::printf("ratio %s missing goal <= %.2f\n", pair.name.c_str(), pair.goal);
            allMet = false;
            continue;
        }
        double ratio = ours->second / measure;
        allMet = allMet && ratio <= pair.goal;
        std::printf("ratio %s %.3f goal <= %.2f\n", pair.name.c_str(), ratio, pair.goal);
    }
    return allMet;
}
