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

// Lets the child run up to the entry of its system call number `killAt` and kills it there. Returns
// whether it was killed; false when it finished the work first. Every thread of the child is traced
// (the work may hand its file work to a worker thread): the system calls are counted over all of
// them, in the order they reach them.
bool KilledBefore(pid_t child, int killAt) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        throw std::runtime_error("the working child did not stop to be traced");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE));
    int entered = 0;
    std::map<pid_t, bool> inside{{child, false}};  // per thread: system call stops come in pairs, entry then exit
    Resume(child, 0);
    for (;;) {
        const pid_t thread = ::waitpid(-1, &status, __WALL);
        if (thread < 0) throw std::runtime_error("the working child was lost");
        if (IsExit(status)) {
            if (thread != child) continue;  // one of its threads ended
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw std::runtime_error("the working child failed (status " + std::to_string(status) + ")");
            return false;
        }
        const auto known = inside.try_emplace(thread, false);
        int signal = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            bool& in = known.first->second;
            if (!in && ++entered == killAt) break;
            in = !in;
        } else if (known.second && WSTOPSIG(status) == SIGSTOP) {
            // a new thread's first stop
        } else if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_CLONE << 8))) {
            signal = WSTOPSIG(status);  // a signal of the child's own, passed on
        }
        Resume(thread, signal);
    }
    ::kill(child, SIGKILL);
    for (pid_t thread = 0; thread != child || !IsExit(status);)
        if ((thread = ::waitpid(-1, &status, __WALL)) < 0) break;
    return true;
}

}  // namespace

KillAtSystemCalls::Figures KillAtSystemCalls::Run(const Prepare& prepare, const Work& work, const Check& check) {
    Figures figures;
    for (int killAt = 1;; ++killAt) {
        prepare();
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("the working child could not be started");
        if (child == 0) WorkTraced(work);
        const bool killed = KilledBefore(child, killAt);
        if (killed) ++figures.kills;
        if (!check(killed ? killAt : 0)) ++figures.broken;
        if (!killed) return figures;
    }
}

}  // namespace testing_support
