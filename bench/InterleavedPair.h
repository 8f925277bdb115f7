#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// Our way of doing a job and a peer's (or a baseline's) way, timed in alternation within one
// benchmark: a sample of ours, a sample of the peer's, ours, the peer's... On a shared machine the
// load changes from one second to the next; two benchmarks run one after the other meet different
// loads, while samples taken in turns meet the same. The figure is the median of our samples over
// the median of the peer's, each per run of the job. Medians rather than minimums: a minimum is
// each side's single luckiest moment, and those need not be the same moment (a quiet instant
// helps the side bound by memory more than the one bound by computing), while the medians of
// samples taken in turns describe the same stretch of time for both and ignore the samples a
// preemption spoiled.
//
// Counters of the benchmark: "ours" and "peer" (seconds per run, the medians) and "ratio".
class InterleavedPair {
public:
    struct Side {
        std::function<void()> run;           // the work timed
        std::function<void()> prepare = {};  // before each run, not timed (restores what a run changes)
    };
    struct Sides {
        Side ours, peer;
    };
    // Builds the two sides when the benchmark starts, so that their set-up is not paid by the
    // benchmarks registered before them; what they need is kept alive by their functions.
    using MakeSides = std::function<Sides()>;

    static constexpr const char* kRatioCounter = "ratio";

    // Registers the benchmark "Pair/NAME" and returns it (for its time unit).
    static benchmark::internal::Benchmark* Register(const std::string& name, MakeSides makeSides);
    static std::string BenchmarkName(const std::string& name) { return "Pair/" + name; }
};
