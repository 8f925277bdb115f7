/*
 * Ties the service threads' frame count to the engine's life and input phase.
 */
#include "platform/ServiceFrameClock.h"

#include "engine/Engine.h"
#include "platform/ServiceThread.h"

namespace platform {

ServiceFrameClock::~ServiceFrameClock() { ServiceThread::DropPending(); }

void ServiceFrameClock::InputPhase() { ServiceThread::AdvanceFrame(); }

void ServiceFrameClock::EnsureRunning() {
    auto& running = engine::Engine::Current();
    // Looked up first, since a second clock would count every frame twice.
    if (!running.GetSystem<ServiceFrameClock>()) running.AddSystem<ServiceFrameClock>();
}

}  // namespace platform
