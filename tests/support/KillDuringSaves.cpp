#include "tests/support/KillDuringSaves.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/base/BackgroundWorker.h"
#include "engine/base/Random.h"
#include "tests/support/KillAtSystemCalls.h"

namespace testing_support {
namespace {

// A child is killed within its first saves: at most this many finish before the one under way.
constexpr int kMostSavesBeforeAKill = 2;

// Makes `count` saves from `first` on (without end when 0), reporting each one finished.
void SaveAndReport(int first, int count, int reportFd, const KillDuringSaves::Save& save) {
    try {
        for (int n = first; count == 0 || n < first + count; ++n) {
            save(n);
            if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

// The number of the last save the child reported, or `first - 1`.
int LastReported(int reportFd, int first) {
    int last = first - 1;
    int n = 0;
    while (::read(reportFd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

struct Ran {
    int finished;  // the last save it finished
    KillAtSystemCalls::Traced traced;
};

// One child that makes saves from `first` on and is killed just before its system call `killAt`;
// without one (INT_MAX) it makes `count` saves and ends.
Ran Child(int first, int killAt, int count, const KillDuringSaves::Save& save) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the saving child");
    const auto traced = KillAtSystemCalls::RunUntil(
        [&] {
            ::close(report[0]);
            SaveAndReport(first, killAt == INT_MAX ? count : 0, report[1], save);
        },
        killAt);
    ::close(report[1]);
    const int finished = LastReported(report[0], first);
    ::close(report[0]);
    return {finished, traced};
}

}  // namespace

KillDuringSaves::Figures KillDuringSaves::Run(int kills, const Save& save, const Check& check) {
    Figures figures;
    // What the set-up gave the worker (reading ahead) is done: a child forked while the worker held
    // a lock would hang on it.
    engine::BackgroundWorker::Shared().Run([] {}).wait();
    // Two children unkilled, of one save and of two, tell how many system calls a save takes and how
    // many a child makes before its first save begins; the kills are spread over the steps of a
    // child's first saves, not over its start.
    const Ran one = Child(1, INT_MAX, 1, save);
    figures.files += check(Round{1, 1});
    const Ran two = Child(2, INT_MAX, 2, save);
    figures.files += check(Round{2, 3});
    if (one.finished != 1 || two.finished != 3) throw std::runtime_error("the saves of an unkilled child did not finish");
    const int callsPerSave = std::max(1, two.traced.entered - one.traced.entered);
    const int start = std::max(0, one.traced.entered - callsPerSave);
    const int reach = start + (kMostSavesBeforeAKill + 1) * callsPerSave;
    int next = 4;
    while (figures.kills < kills) {
        const int killAt = engine::Random::Range(start + 1, reach);
        const Ran ran = Child(next, killAt, 0, save);
        if (!ran.traced.killed) throw std::runtime_error("the saving child ended by itself");
        ++figures.kills;
        figures.files += check(Round{next, ran.finished});
        // Numbers stay unique: the save that was under way may be on the disk.
        next = ran.finished + 2;
    }
    return figures;
}

}  // namespace testing_support
