#pragma once
#include <functional>

namespace testing_support {

// Kills a child process (SIGKILL) at each system call of a piece of work in turn: the first child
// just before the work's first system call, the next just before its second, and so on, until a
// child finishes the work unkilled. Every point where the work can have changed some files and not
// yet others is one of them. The child is traced (ptrace) and stopped at each system call, every
// thread of it, so the kill points are exact; where the work waits for a thread of its own, the
// two may reach their system calls in another order from run to run.
class KillAtSystemCalls {
public:
    struct Figures {
        int kills = 0;
        int broken = 0;
    };
    // Runs in the parent before each child is started: the files as the work finds them.
    using Prepare = std::function<void()>;
    // Runs in the child.
    using Work = std::function<void()>;
    // Runs in the parent after each child: `killedBefore` is the system call the child was killed
    // before (1 for the first), 0 for the child that finished. Returns whether what it left is right.
    using Check = std::function<bool(int killedBefore)>;

    static Figures Run(const Prepare& prepare, const Work& work, const Check& check);

    // Runs `work` in a traced child and kills it just before its system call number `killAt` (1 for
    // the first), counted over all its threads. Returns how many system calls it entered: `killAt`
    // when it was killed there, fewer when the work ended first. A child that makes no system call
    // for 10 s (forked while a thread of this process held a lock it needs, say) is killed where it
    // hangs and counts as killed, at an earlier call.
    struct Traced {
        int entered = 0;
        bool killed = false;
    };
    static Traced RunUntil(const Work& work, int killAt);
};

}  // namespace testing_support
