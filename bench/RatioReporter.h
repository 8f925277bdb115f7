#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints Google Benchmark's table as usual and keeps each benchmark's mean time per iteration,
// so that after the run each of our figures can be printed as a ratio to its peer:
//   ratio NAME VALUE goal <= GOAL
// A figure measured against a time budget instead of a peer names no peer and gives the budget.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // One frame at 60 frames a second.
    static constexpr double kFrameSeconds = 1.0 / 60;

    struct Pair {
        std::string name;
        std::string ours;
        std::string peer;
        double goal;
        double budgetSeconds = 0;  // the measure when `peer` is empty
    };

    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per pair; false when a figure is missing or a ratio misses its goal.
    bool PrintRatios(const std::vector<Pair>& pairs) const;

private:
    std::map<std::string, double> seconds_;
};
