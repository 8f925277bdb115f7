#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ProcessReset.h"
#include "engine/core/Component.h"

// Brings work to the main thread. The ad, consent and analytics services call back on threads of
// their own; each callback only captures its arguments and enqueues an action here, and the
// dispatcher runs the queued actions in order at the end of each frame, on the main thread.
// A failing action is reported and never stops the ones behind it.
//
// The queue is process-wide: actions enqueued before a dispatcher exists wait for the first frame
// after `Initialize()`. The lock is held only to append or take one action, never while an action
// runs, so a service thread never waits for the game's work, and an action may enqueue more: those
// run in the same drain, after everything queued before them.
class ThreadDispatcher : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kObjectName = "Thread Dispatcher";

    // Creates the one dispatcher object (kept through scene loads); nothing when one exists.
    static void Initialize();
    // Callable from any thread.
    static void Enqueue(Action action);
    static bool Initialized() { return isInitialized.load(); }

    // Runs what is queued when a dispatcher exists; the engine calls it at the end of each frame.
    static void DrainAtEndOfFrame();

    void Awake() override;
    void OnDisable() override;
    ~ThreadDispatcher() override;

private:
    static void Drain();
    static void RunAction(const Action& action);
    static void ReportFailure(const std::string& message, const std::string& stackTrace);

    static inline std::mutex adEventsQueueLock;
    // What is queued (by any thread) and what a drain runs (on the main thread): the two lists
    // trade places and keep their room, so no part of the queue is made on a service's thread and
    // freed on the main one, which would pile up in the main thread's share of the allocator while
    // the services' threads took fresh memory.
    static inline std::vector<Action> adEventsQueue;
    static inline std::vector<Action> draining_;
    // Read each frame without the lock: false from the first enqueue until a drain finds the queue empty.
    static inline std::atomic<bool> adEventsQueueEmpty{true};
    static inline std::atomic<bool> isInitialized{false};
    static inline engine::Ref<ThreadDispatcher> live_;
    // A new engine is a new run of the game: nothing queued by the last one is left.
    static const engine::ProcessReset reset_;
};
