#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints Google Benchmark's table as usual and keeps each benchmark's mean time per iteration,
// so that after the run each of our figures can be printed as a ratio to its peer:
//   ratio NAME VALUE goal <= GOAL
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string name;
        std::string ours;
        std::string peer;
        double goal;
    };

    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per pair; false when a figure is missing or a ratio misses its goal.
    bool PrintRatios(const std::vector<Pair>& pairs) const;

private:
    std::map<std::string, double> seconds_;
};
