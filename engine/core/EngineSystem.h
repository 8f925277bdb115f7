#pragma once

namespace engine {

// A service plugged into the frame loop (input, physics, the main-thread dispatcher...).
// Each hook runs at its place in the frame; see Engine::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void InputPhase() {}
    virtual void FixedStep() {}
    virtual void EndOfFrame() {}
    // After a scene was replaced, before its objects' first frame.
    virtual void SceneChanged() {}
};

}  // namespace engine
