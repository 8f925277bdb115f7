#include "InterleavedPair.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Side = InterleavedPair::Side;

// A job shorter than this runs several times in one sample, so that the clock's own cost is small
// beside the sample and the two sides still take turns many times a second.
constexpr double kShortestSampleSeconds = 200e-6;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The time `runs` runs of a side take, its preparation before each run left out.
double TimeRuns(const Side& side, int runs) {
    if (!side.prepare) {
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i) {
            side.run();
            benchmark::ClobberMemory();
        }
        return SecondsSince(start);
    }
    double seconds = 0;
    for (int i = 0; i < runs; ++i) {
        side.prepare();
        benchmark::ClobberMemory();
        const auto start = Clock::now();
        side.run();
        benchmark::ClobberMemory();
        seconds += SecondsSince(start);
    }
    return seconds;
}

// How many runs make one sample of a side: one run to warm it up, one to measure it.
int RunsPerSample(const Side& side) {
    TimeRuns(side, 1);
    const double once = std::max(TimeRuns(side, 1), 1e-9);
    return static_cast<int>(std::clamp(std::ceil(kShortestSampleSeconds / once), 1.0, 1e6));
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    return (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle))) / 2;
}

void RunPair(benchmark::State& state, const InterleavedPair::MakeSides& makeSides) {
    const InterleavedPair::Sides sides = makeSides();
    const int oursRuns = RunsPerSample(sides.ours), peerRuns = RunsPerSample(sides.peer);
    std::vector<double> ours, peer;
    for (auto _ : state) {
        const double oursSeconds = TimeRuns(sides.ours, oursRuns);
        const double peerSeconds = TimeRuns(sides.peer, peerRuns);
        ours.push_back(oursSeconds / oursRuns);
        peer.push_back(peerSeconds / peerRuns);
        state.SetIterationTime(oursSeconds + peerSeconds);
    }
    const double oursMedian = Median(ours), peerMedian = Median(peer);
    state.counters["ours"] = oursMedian;
    state.counters["peer"] = peerMedian;
    if (peerMedian > 0) state.counters[InterleavedPair::kRatioCounter] = oursMedian / peerMedian;
}

}  // namespace

benchmark::internal::Benchmark* InterleavedPair::Register(const std::string& name, MakeSides makeSides) {
    return benchmark::RegisterBenchmark(BenchmarkName(name).c_str(),
                                        [makeSides](benchmark::State& state) { RunPair(state, makeSides); })
        ->UseManualTime();
}
