#include "tests/support/KillDuringSaves.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/base/Random.h"

namespace testing_support {
namespace {

constexpr int kMostSavesBeforeAKill = 4;
constexpr int kMostYieldsBeforeAKill = 3000;
// A child forked while another thread of the parent held a lock (the allocator's, say) can hang
// before its first save; after this long without a report it is killed where it stands, which is
// one more kill point whose files must hold the old values.
constexpr int kMostMillisecondsBetweenReports = 5000;

[[noreturn]] void SaveUntilKilled(int first, int reportFd, const KillDuringSaves::Save& save) {
    try {
        for (int n = first;; ++n) {
            save(n);
            if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

bool ReportArrives(int reportFd) {
    pollfd waiting{reportFd, POLLIN, 0};
    return ::poll(&waiting, 1, kMostMillisecondsBetweenReports) == 1;
}

// The number of the last save the child reported, or `first - 1`; reads until the child is gone.
int LastReported(int reportFd, int first, int atLeast, pid_t child) {
    int last = first - 1;
    int n = 0;
    for (int seen = 0; seen < atLeast && ReportArrives(reportFd) && ::read(reportFd, &n, sizeof n) == sizeof n; ++seen)
        last = n;
    for (int yields = engine::Random::Range(0, kMostYieldsBeforeAKill); yields > 0; --yields) ::sched_yield();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        throw std::runtime_error("the saving child ended by itself (status " + std::to_string(status) + ")");
    while (::read(reportFd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

}  // namespace

KillDuringSaves::Figures KillDuringSaves::Run(int kills, const Save& save, const Check& check) {
    Figures figures;
    int first = 1;
    for (int kill = 0; kill < kills; ++kill) {
        int report[2];
        if (::pipe(report) != 0) throw std::runtime_error("no pipe for the saving child");
        const int atLeast = engine::Random::Range(0, kMostSavesBeforeAKill);
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("the saving child could not be started");
        if (child == 0) {
            ::close(report[0]);
            SaveUntilKilled(first, report[1], save);
        }
        ::close(report[1]);
        const int finished = LastReported(report[0], first, atLeast, child);
        ::close(report[0]);
        ++figures.kills;
        figures.files += check(Round{first, finished});
        // Numbers stay unique: the save that was under way may be on the disk.
        first = finished + 2;
    }
    return figures;
}

}  // namespace testing_support
