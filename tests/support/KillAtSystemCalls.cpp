#include "tests/support/KillAtSystemCalls.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

[[noreturn]] void WorkTraced(const KillAtSystemCalls::Work& work) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(5);
    ::raise(SIGSTOP);  // the parent starts counting from here
    try {
        work();
    } catch (...) {
        ::_exit(3);
    }
    ::_exit(0);
}

// A thread that ended meanwhile (the process is exiting) cannot be resumed and needs not be.
void Resume(pid_t thread, int signal) {
    if (::ptrace(PTRACE_SYSCALL, thread, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0 &&
        errno != ESRCH)
        throw std::runtime_error("the working child cannot be traced on");
}

bool IsExit(int status) { return WIFEXITED(status) || WIFSIGNALED(status); }

// A traced child that makes no system call for this long is taken as hung.
constexpr unsigned kMostSecondsBetweenCalls = 10;

volatile sig_atomic_t watchedChild = 0;
volatile sig_atomic_t hungChildKilled = 0;

// Whichever thread of this process the alarm reaches, the hung child dies and the tracer's wait ends.
void KillTheHungChild(int) {
    if (watchedChild == 0) return;
    hungChildKilled = 1;
    ::kill(watchedChild, SIGKILL);
}

// While it lives, the child is killed when a wait for its next stop takes too long.
class HangWatch {
public:
    explicit HangWatch(pid_t child) {
        hungChildKilled = 0;
        watchedChild = child;
        struct sigaction onAlarm {};
        onAlarm.sa_handler = KillTheHungChild;
        onAlarm.sa_flags = SA_RESTART;
        ::sigaction(SIGALRM, &onAlarm, &before_);
    }
    ~HangWatch() {
        ::alarm(0);
        watchedChild = 0;
        ::sigaction(SIGALRM, &before_, nullptr);
    }
    static pid_t NextStop(int& status) {
        ::alarm(kMostSecondsBetweenCalls);
        const pid_t thread = ::waitpid(-1, &status, __WALL);
        ::alarm(0);
        return thread;
    }
    static bool KilledIt() { return hungChildKilled != 0; }

private:
    struct sigaction before_ {};
};

void KillAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    for (pid_t thread = 0; thread != child || !IsExit(status);)
        if ((thread = ::waitpid(-1, &status, __WALL)) < 0) break;
}

// Lets the child run up to the entry of its system call number `killAt` and kills it there. Every
// thread of the child is traced (the work may hand its file work to a worker thread): the system
// calls are counted over all of them, in the order they reach them.
KillAtSystemCalls::Traced KilledBefore(pid_t child, int killAt) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        throw std::runtime_error("the working child did not stop to be traced");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE));
    KillAtSystemCalls::Traced traced;
    std::map<pid_t, bool> inside{{child, false}};  // per thread: system call stops come in pairs, entry then exit
    HangWatch watch(child);
    Resume(child, 0);
    for (;;) {
        const pid_t thread = HangWatch::NextStop(status);
        if (thread < 0) throw std::runtime_error("the working child was lost");
        if (IsExit(status)) {
            if (thread != child) continue;  // one of its threads ended
            if (HangWatch::KilledIt()) {
                traced.killed = true;
                return traced;
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw std::runtime_error("the working child failed (status " + std::to_string(status) + ")");
            return traced;
        }
        const auto known = inside.try_emplace(thread, false);
        int signal = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            bool& in = known.first->second;
            if (!in && ++traced.entered == killAt) break;
            in = !in;
        } else if (known.second && WSTOPSIG(status) == SIGSTOP) {
            // a new thread's first stop
        } else if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_CLONE << 8))) {
            signal = WSTOPSIG(status);  // a signal of the child's own, passed on
        }
        Resume(thread, signal);
    }
    KillAndReap(child);
    traced.killed = true;
    return traced;
}

}  // namespace

KillAtSystemCalls::Figures KillAtSystemCalls::Run(const Prepare& prepare, const Work& work, const Check& check) {
    Figures figures;
    for (int killAt = 1;; ++killAt) {
        prepare();
        const bool killed = RunUntil(work, killAt).killed;
        if (killed) ++figures.kills;
        if (!check(killed ? killAt : 0)) ++figures.broken;
        if (!killed) return figures;
    }
}

KillAtSystemCalls::Traced KillAtSystemCalls::RunUntil(const Work& work, int killAt) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("the working child could not be started");
    if (child == 0) WorkTraced(work);
    return KilledBefore(child, killAt);
}

}  // namespace testing_support
