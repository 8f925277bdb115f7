#include "tests/support/KillAtSystemCalls.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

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

void Resume(pid_t child, int signal) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
        throw std::runtime_error("the working child cannot be traced on");
}

// Lets the child run up to the entry of its system call number `killAt` and kills it there. Returns
// whether it was killed; false when it finished the work first.
bool KilledBefore(pid_t child, int killAt) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        throw std::runtime_error("the working child did not stop to be traced");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int entered = 0;
    bool inside = false;  // system call stops come in pairs: entry, then exit
    for (int signal = 0;;) {
        Resume(child, signal);
        signal = 0;
        if (::waitpid(child, &status, 0) != child) throw std::runtime_error("the working child was lost");
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw std::runtime_error("the working child failed (status " + std::to_string(status) + ")");
            return false;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal of the child's own, passed on
            continue;
        }
        if (!inside && ++entered == killAt) break;
        inside = !inside;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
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
