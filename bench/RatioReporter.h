#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints Google Benchmark's table without colours and keeps each benchmark's median time per
// iteration and its counters, so that after the run each of our figures can be printed as plain
// text beside its goal:
//   ratio NAME VALUE goal <= GOAL      (or goal >= GOAL for a figure that must be large enough)
// A figure is a counter of ours that is itself a ratio (ours over a peer's time, the two timed in
// turns by InterleavedPair; the worst frame over the median frame) or a rate (game seconds per
// wall second), our time over a peer's time measured by another benchmark of the same run (for
// work that cannot take turns with its peer: the engine exists once at a time), or our time over
// a time budget.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // One frame at 60 frames a second.
    static constexpr double kFrameSeconds = 1.0 / 60;

    struct Pair {
        std::string name;
        std::string ours;
        std::string peer{};          // empty: a budget or a counter of ours
        double goal;
        double budgetSeconds = 0;    // the measure when there is no peer
        bool atLeast = false;        // the goal is a floor, not a ceiling
        std::string valueCounter{};  // a counter of ours that is the figure itself
    };

    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per pair; false when a figure is missing or misses its goal.
    bool PrintRatios(const std::vector<Pair>& pairs) const;

private:
    struct Figures {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    // The figure of a pair, or a negative number when something it needs was not measured.
    double Value(const Pair& pair) const;

    std::map<std::string, Figures> figures_;
};
