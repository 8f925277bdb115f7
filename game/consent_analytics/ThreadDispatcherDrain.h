#pragma once
#include "engine/core/EngineSystem.h"

// The dispatcher's place in the frame: after every per-frame update, tween and end-of-frame routine.
class ThreadDispatcherDrain : public engine::EngineSystem {
public:
    void EndOfFrame() override;
};
