#include "game/consent_analytics/ThreadDispatcher.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "game/ads/AdConstants.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ExceptionText.h"
#include "game/consent_analytics/ThreadDispatcherDrain.h"
#include "platform/GameAnalytics.h"

const engine::ProcessReset ThreadDispatcher::reset_([] {
    std::lock_guard lock(adEventsQueueLock);
    adEventsQueue.clear();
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
    adEventsQueueEmpty.store(false);
}

void ThreadDispatcher::Awake() {
    isInitialized.store(true);
    live_ = this;
    auto& running = engine::Engine::Current();
    if (!running.GetSystem<ThreadDispatcherDrain>()) running.AddSystem<ThreadDispatcherDrain>();
}

void ThreadDispatcher::OnDisable() { isInitialized.store(false); }

ThreadDispatcher::~ThreadDispatcher() {
    if (live_.get() == this || !live_) isInitialized.store(false);
}

void ThreadDispatcher::DrainAtEndOfFrame() {
    if (adEventsQueueEmpty.load()) return;
    if (!live_ || !live_->isActiveAndEnabled()) return;
    Drain();
}

void ThreadDispatcher::Drain() {
    for (;;) {
        Action action;
        {
            std::lock_guard lock(adEventsQueueLock);
            if (adEventsQueue.empty()) {
                adEventsQueueEmpty.store(true);
                return;
            }
            action = std::move(adEventsQueue.front());
            adEventsQueue.pop_front();
        }
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            ReportFailure(e.what(), ExceptionTypeName(e));
        } catch (...) {
            ReportFailure("an exception that is not a std::exception", "unknown exception type");
        }
    }
}

void ThreadDispatcher::ReportFailure(const std::string& message, const std::string& stackTrace) {
    const std::string text = "Dispatcher : Message = " + message +
                             ", Scene = " + engine::Engine::Current().activeScene().name +
                             ", AdPlacement = " + AnalyticsManager::PlacementName + ".\n";
    if (AdConstants::IsDebugBuild()) {
        engine::Log::Error(text);
        engine::Log::Error(stackTrace + ": " + message);
    } else {
        platform::GameAnalytics::HandleLog(text, stackTrace, platform::GameAnalytics::LogType::Exception);
    }
}
