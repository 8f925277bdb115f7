/*
 * Turns what a routine awaits into a Wait record on its promise, which the scheduler later tests
 * to decide when to resume it. Times become absolute when the wait begins, and the frame is noted
 * too. Awaiting another routine hands that child to the scheduler and may not suspend the parent
 * at all.
 */
#include "engine/time/Routine.h"

#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Routine::Wait WaitFor(WaitKind kind, double until = 0) {
    return Routine::Wait{kind, until, Time::frameCount(), nullptr};
}
}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitFor(WaitKind::GameSeconds, Time::time() + w.seconds);
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitFor(WaitKind::RealSeconds, Time::unscaledTime() + w.seconds);
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = WaitFor(WaitKind::NextFrame);
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitFor(WaitKind::EndOfFrame);
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& parentPromise = parent.promise();
    // Taken before the child is moved away: the shared state outlives the child's coroutine frame,
    // which the scheduler may destroy before the parent looks.
    std::shared_ptr<RoutineState> childState = child.promise().state;
    const bool parentRuns = parentPromise.scheduler->StartNested(*parentPromise.owner, parent, std::move(child));
    // The child ran to its end at once: go on, unless its first step stopped this routine too.
    if (childState->finished && parentRuns) return false;
    parentPromise.wait = WaitFor(WaitKind::Routine);
    parentPromise.wait.awaited = childState;
    return true;
}

void Routine::Resume() {
    if (done()) return;
    handle_.resume();
    // The exchange empties the stored failure, so it is thrown once and not again by a later call.
    if (handle_.promise().failure) std::rethrow_exception(std::exchange(handle_.promise().failure, nullptr));
}

}  // namespace engine
