#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineOwner.h"

namespace engine {

// Runs the routines and delayed calls of the components of the running engine.
class RoutineScheduler {
public:
    // Runs the routine's first step at once and keeps it for later frames if it waits.
    void Start(RoutineOwner& owner, const std::string& name, Routine routine);
    // A routine awaited by another one: it shares its parent's name, so stopping by name stops both.
    // Returns whether the parent still runs after the child's first step.
    bool StartNested(RoutineOwner& owner, Routine::Handle parent, Routine child);
    void Stop(const RoutineOwner& owner, const std::string& name);
    void StopAll(const RoutineOwner& owner);
    bool IsRunning(const RoutineOwner& owner, const std::string& name) const;

    void Invoke(RoutineOwner& owner, const std::string& operation, float seconds);
    void CancelInvoke(const RoutineOwner& owner, const std::string& operation);
    void CancelAllInvokes(const RoutineOwner& owner);
    bool IsInvoking(const RoutineOwner& owner, const std::string& operation) const;

    // The frame phase: routines waiting for seconds or the next frame, then due delayed calls.
    void RunFramePhase();
    // The end-of-frame phase: routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    void Clear();

private:
    struct Running {
        Ref<RoutineOwner> owner;
        const RoutineOwner* ownerKey;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    struct Delayed {
        Ref<RoutineOwner> owner;
        const RoutineOwner* ownerKey;
        std::string operation;
        double due;
        long setInFrame;
        bool cancelled = false;
    };

    void Add(RoutineOwner& owner, const std::string& name, Routine routine);
    void Step(Running& running);
    bool IsDue(const Routine::Wait& wait, bool endOfFramePhase) const;
    void RunRoutines(bool endOfFramePhase);
    void RunDelayedCalls();
    void Sweep();
    void MarkStopped(Running& running);
    void Finish(Running& running);
    // A copy: finishing a routine takes it off its owner's list.
    std::vector<Running*> RunningOf(const RoutineOwner& owner) const;
    const Running* FindRunning(const Routine::Handle& handle) const;

    std::vector<std::unique_ptr<Running>> routines_;
    std::vector<std::unique_ptr<Delayed>> delayed_;
    // The routines each owner still runs, so stopping or asking about those of one owner (every
    // component that is switched off or destroyed) looks at none of the others.
    std::unordered_map<const RoutineOwner*, std::vector<Running*>> runningByOwner_;
};

}  // namespace engine
