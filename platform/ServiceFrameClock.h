#pragma once
#include "engine/core/EngineSystem.h"

namespace platform {

// Ticks the service stand-ins' threads once per frame, before the frame's input, and drops what
// they still hold when the engine goes.
class ServiceFrameClock : public engine::EngineSystem {
public:
    ~ServiceFrameClock() override;
    void InputPhase() override;

    // Plugs the clock into the running engine, once.
    static void EnsureRunning();
};

}  // namespace platform
