#pragma once

namespace engine {

// Game time (scaled, stands still at time scale 0) and real time of the running engine.
// The engine advances it by whole frames; physics runs in fixed steps of `fixedDeltaTime`.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float time() { return state().gameTime; }
    static float deltaTime() { return state().deltaTime; }
    static float unscaledTime() { return state().realTime; }
    static float unscaledDeltaTime() { return state().realDelta; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static long frameCount() { return state().frame; }

    // Advances both clocks by one frame of `realSeconds` and returns how many fixed physics
    // steps are due in it.
    static int AdvanceFrame(float realSeconds);
    static void Reset();

private:
    struct State {
        float gameTime = 0, deltaTime = 0, realTime = 0, realDelta = 0, timeScale = 1;
        double fixedAccumulator = 0;
        long frame = 0;
    };
    static State& state();
};

}  // namespace engine
