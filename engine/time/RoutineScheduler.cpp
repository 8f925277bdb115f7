/*
 * Keeps the started routines and delayed calls and advances those that are due, once in the frame
 * phase and once at the end of the frame. Stopping or finishing merely marks an entry; Sweep frees
 * it after the pass, because the passes go by index and a routine may stop itself while its
 * coroutine is still executing. Entries are held by pointer, so references to them survive when a
 * step starts more routines and the vectors grow.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Sums of 1/60 s frames drift a little; a wait that is due to within this is due.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void RoutineScheduler::Start(RoutineOwner& owner, const std::string& name, Routine routine) {
    // An empty routine is dropped silently. One whose owner is inactive is destroyed on return
    // without having run its first step.
    if (!routine.valid()) return;
    if (!owner.RunsRoutines()) {
        Log::Warning("Routine '" + name + "' not started: '" + owner.OwnerPath() + "' is inactive");
        return;
    }
    Add(owner, name, std::move(routine));
}

bool RoutineScheduler::StartNested(RoutineOwner& owner, Routine::Handle parent, Routine child) {
    // This pointer stays good across Add, which may grow routines_ but does not move the entries
    // themselves.
    const Running* parentEntry = FindRunning(parent);
    Add(owner, parentEntry ? parentEntry->name : std::string(), std::move(child));
    // The child's first step may have stopped its parent, for example through StopAll on their
    // owner. The answer tells the awaiter not to resume it then.
    return !parentEntry || !parentEntry->stopped;
}

const RoutineScheduler::Running* RoutineScheduler::FindRunning(const Routine::Handle& handle) const {
    for (const auto& r : routines_)
        if (&r->routine.promise() == &handle.promise()) return r.get();
    return nullptr;
}

void RoutineScheduler::Add(RoutineOwner& owner, const std::string& name, Routine routine) {
    routine.promise().owner = &owner;
    routine.promise().scheduler = this;
    // The raw owner pointer is stored as a key for lookups and comparisons, while the Ref is what
    // gets asked whether the owner is still there.
    routines_.push_back(std::make_unique<Running>(Running{Ref<RoutineOwner>(&owner), &owner, name, std::move(routine)}));
    runningByOwner_[&owner].push_back(routines_.back().get());
    Step(*routines_.back());  // may start nested routines, so no reference into routines_ is kept
}

void RoutineScheduler::Step(Running& running) {
    try {
        running.routine.Resume();
    } catch (const EmptyReference& failure) {
        // Finished before the owner hears of it, so the routine is already off the owner's list
        // when ReferenceFailed runs.
        Finish(running);
        if (RoutineOwner* owner = running.owner.get()) owner->ReferenceFailed(failure, "routine '" + running.name + "'");
    } catch (const std::exception& e) {
        Log::Error("Routine '" + running.name + "' failed: " + e.what());
        MarkStopped(running);
    }
    // A coroutine that threw is done as well, so a failure also sets the finished flag and a
    // parent waiting for this routine goes on.
    if (running.routine.done()) Finish(running);
}

void RoutineScheduler::MarkStopped(Running& running) {
    if (running.stopped) return;
    running.stopped = true;
    // Takes the entry off its owner's list at once, so IsRunning answers no even though the entry
    // stays in routines_ until the sweep. An owner with nothing left loses its map entry.
    auto owned = runningByOwner_.find(running.ownerKey);
    if (owned == runningByOwner_.end()) return;
    std::erase(owned->second, &running);
    if (owned->second.empty()) runningByOwner_.erase(owned);
}

void RoutineScheduler::Finish(Running& running) {
    MarkStopped(running);
    // Set for stopped routines as well as completed ones; otherwise a routine awaiting this one
    // would wait forever.
    if (running.routine.valid()) running.routine.promise().state->finished = true;
}

std::vector<RoutineScheduler::Running*> RoutineScheduler::RunningOf(const RoutineOwner& owner) const {
    auto owned = runningByOwner_.find(&owner);
    return owned == runningByOwner_.end() ? std::vector<Running*>{} : owned->second;
}

// Several routines may run under one name, and all of the owner's with that name are stopped. A
// routine that stops itself this way still runs on to its next wait.
void RoutineScheduler::Stop(const RoutineOwner& owner, const std::string& name) {
    for (Running* r : RunningOf(owner))
        if (r->name == name) Finish(*r);
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
    for (Running* r : RunningOf(owner)) Finish(*r);
}

bool RoutineScheduler::IsRunning(const RoutineOwner& owner, const std::string& name) const {
    auto owned = runningByOwner_.find(&owner);
    return owned != runningByOwner_.end() &&
           std::any_of(owned->second.begin(), owned->second.end(), [&](const Running* r) { return r->name == name; });
}

// Even with 0 seconds the call waits for a later frame, because the current frame number is stored
// and compared in RunDelayedCalls.
void RoutineScheduler::Invoke(RoutineOwner& owner, const std::string& operation, float seconds) {
    delayed_.push_back(std::make_unique<Delayed>(
        Delayed{Ref<RoutineOwner>(&owner), &owner, operation, Time::time() + seconds, Time::frameCount()}));
}

void RoutineScheduler::CancelInvoke(const RoutineOwner& owner, const std::string& operation) {
    for (auto& d : delayed_)
        if (d->ownerKey == &owner && d->operation == operation) d->cancelled = true;
}

void RoutineScheduler::CancelAllInvokes(const RoutineOwner& owner) {
    for (auto& d : delayed_)
        if (d->ownerKey == &owner) d->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const RoutineOwner& owner, const std::string& operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& d) {
        return d->ownerKey == &owner && d->operation == operation && !d->cancelled;
    });
}

bool RoutineScheduler::IsDue(const Routine::Wait& wait, bool endOfFramePhase) const {
    // The frame number is not compared here, so a routine that begins this wait in the frame phase
    // goes on at the end of the same frame.
    if (endOfFramePhase) return wait.kind == WaitKind::EndOfFrame;
    if (Time::frameCount() <= wait.setInFrame) return false;  // never twice in the frame it waited
    switch (wait.kind) {
        // A wait of 0.5 s begun at 2.0 is due at 2.5; a clock at 2.499995 already counts, as the
        // tolerance lifts it to 2.500005.
        case WaitKind::GameSeconds: return Time::time() + kTimeTolerance >= wait.until;
        case WaitKind::RealSeconds: return Time::unscaledTime() + kTimeTolerance >= wait.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Routine: return !wait.awaited || wait.awaited->finished;
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::RunRoutines(bool endOfFramePhase) {
    // Routines started during this pass ran their first step already; they wait for a later one.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = *routines_[i];
        if (r.stopped) continue;
        RoutineOwner* owner = r.owner.get();
        // Losing the owner or finding it inactive ends the routine for good; it is not paused
        // until the owner is active again.
        if (!owner || !owner->RunsRoutines()) {
            Finish(r);
            continue;
        }
        if (IsDue(r.routine.promise().wait, endOfFramePhase)) Step(*routines_[i]);
    }
}

void RoutineScheduler::RunDelayedCalls() {
    const size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        Delayed& d = *delayed_[i];
        if (d.cancelled || Time::frameCount() <= d.setInFrame || Time::time() + kTimeTolerance < d.due) continue;
        // Marked before the call, so the operation may schedule itself again: that adds a new
        // entry, which this pass does not reach because the count was taken at the start.
        d.cancelled = true;
        // If the owner is gone, the call is dropped without a message.
        if (RoutineOwner* owner = d.owner.get(); owner && !owner->CallOperation(d.operation))
            Log::Error("Delayed call '" + d.operation + "' is not an operation of " + owner->TypeName());
    }
}

void RoutineScheduler::Sweep() {
    // Erasing an entry destroys its coroutine frame along with the locals in it.
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

void RoutineScheduler::RunFramePhase() {
    RunRoutines(false);
    RunDelayedCalls();
    // Must come after both passes, since removing entries earlier would shift the indices they
    // walk by.
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    RunRoutines(true);
    Sweep();
}

void RoutineScheduler::Clear() {
    // The lists hold plain pointers into routines_, so they go first. Nothing is marked finished
    // here; the coroutines are just destroyed where they stand.
    runningByOwner_.clear();
    routines_.clear();
    delayed_.clear();
}

}  // namespace engine
