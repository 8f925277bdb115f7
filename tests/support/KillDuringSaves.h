#pragma once
#include <functional>

namespace testing_support {

// Kills a child process (SIGKILL) at random points of many saves and checks, after each kill, what
// it left behind. Each child makes saves numbered on from the last child's and reports each one it
// finished; it is traced, and killed just before one of its system calls (KillAtSystemCalls), drawn
// among those of its first few saves, so each kill lands at one of a save's own steps, whatever the
// machine's load. A first child makes one save unkilled to tell how many calls a save takes. Draws
// come from engine::Random, so the kill points repeat (up to the order of the child's threads).
class KillDuringSaves {
public:
    // One child's run: saves first .. finished were done; save finished + 1 may have been under way.
    struct Round {
        int first = 1;
        int finished = 0;
    };
    struct Tally {
        int filesChecked = 0;
        int broken = 0;
        Tally& operator+=(const Tally& other) {
            filesChecked += other.filesChecked;
            broken += other.broken;
            return *this;
        }
    };
    struct Figures {
        int kills = 0;
        Tally files;
    };
    // Runs in the child: makes save number n.
    using Save = std::function<void(int n)>;
    // Runs in the parent after each kill: loads every file left and counts those that hold neither
    // the old value nor the new one.
    using Check = std::function<Tally(const Round&)>;

    static Figures Run(int kills, const Save& save, const Check& check);

    // ThreadSanitizer cannot follow a child forked from a process with threads once the child starts
    // threads of its own, so under it the kill tests are skipped (the sanitizer builds without it run them).
#if defined(DENTIST_SANITIZE_THREAD)
    static constexpr bool kRunsHere = false;
#else
    static constexpr bool kRunsHere = true;
#endif
};

}  // namespace testing_support
