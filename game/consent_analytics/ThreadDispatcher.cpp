/*
 * Keeps a locked queue that any thread may append to and the main thread empties at the end of a
 * frame. Awake makes a component the live one and sees that the engine has a drain system; each
 * drain then swaps the queue out and runs its actions one by one, catching what they throw. While
 * no dispatcher is live and active, actions simply wait.
 */
#include "game/consent_analytics/ThreadDispatcher.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "game/ads/AdConstants.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ExceptionText.h"
#include "game/consent_analytics/ThreadDispatcherDrain.h"
#include "platform/GameAnalytics.h"

const engine::ProcessReset ThreadDispatcher::reset_([] {
    // Service threads may still be enqueuing while a new run begins.
    std::lock_guard lock(adEventsQueueLock);
    adEventsQueue.clear();
    draining_.clear();
    adEventsQueueEmpty.store(true);
    isInitialized.store(false);
    live_ = nullptr;
});

void ThreadDispatcher::Initialize() {
    if (isInitialized.load()) return;
    auto& object = engine::GameObject::Create(kObjectName);
    object.AddComponent<ThreadDispatcher>();
    engine::GameObject::DontDestroyOnLoad(&object);
}

void ThreadDispatcher::Enqueue(Action action) {
    std::lock_guard lock(adEventsQueueLock);
    adEventsQueue.push_back(std::move(action));
    // Changed under the same lock as the queue. Otherwise a drain that had just found the queue
    // empty could set the flag back to true after this push, and the action would wait for another
    // enqueue.
    adEventsQueueEmpty.store(false);
}

void ThreadDispatcher::Awake() {
    isInitialized.store(true);
    live_ = this;
    auto& running = engine::Engine::Current();
    // A later dispatcher in the same engine finds the system already there, so only one is added.
    if (!running.GetSystem<ThreadDispatcherDrain>()) running.AddSystem<ThreadDispatcherDrain>();
}

void ThreadDispatcher::OnDisable() { isInitialized.store(false); }

ThreadDispatcher::~ThreadDispatcher() {
    // A dispatcher that has been replaced must not clear the flag of its successor.
    if (live_.get() == this || !live_) isInitialized.store(false);
}

void ThreadDispatcher::DrainAtEndOfFrame() {
    if (adEventsQueueEmpty.load()) return;
    if (!live_ || !live_->isActiveAndEnabled()) return;
    Drain();
}

// Takes what is queued in one go and runs it; what those actions queue is taken next. Read by
// position, since an action that starts a new run of the game empties the list.
void ThreadDispatcher::Drain() {
    for (;;) {
        {
            std::lock_guard lock(adEventsQueueLock);
            if (adEventsQueue.empty()) {
                adEventsQueueEmpty.store(true);
                return;
            }
            // The running list is empty here, so the swap leaves an empty queue. With A and B
            // queued, and A enqueuing C, this pass runs A and B and the next one takes C.
            std::swap(adEventsQueue, draining_);
        }
        // Each action is moved out before it runs, so it stays alive even if it causes the list to
        // be cleared. The size is read again each time, which then ends the loop.
        for (size_t i = 0; i < draining_.size(); ++i) RunAction(std::exchange(draining_[i], nullptr));
        draining_.clear();
    }
}

void ThreadDispatcher::RunAction(const Action& action) {
    // Calling an empty std::function would throw, so it is skipped and not reported as a failure.
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        ReportFailure(e.what(), ExceptionTypeName(e));
    } catch (...) {
        ReportFailure("an exception that is not a std::exception", "unknown exception type");
    }
}

void ThreadDispatcher::ReportFailure(const std::string& message, const std::string& stackTrace) {
    const std::string text = "Dispatcher : Message = " + message +
                             ", Scene = " + engine::Engine::Current().activeScene().name +
                             ", AdPlacement = " + AnalyticsManager::PlacementName + ".\n";
    // Debug builds write to the engine's log; other builds send the report to GameAnalytics, with
    // the exception's type in the stack trace's place.
    if (AdConstants::IsDebugBuild()) {
        engine::Log::Error(text);
        engine::Log::Error(stackTrace + ": " + message);
    } else {
        platform::GameAnalytics::HandleLog(text, stackTrace, platform::GameAnalytics::LogType::Exception);
    }
}
