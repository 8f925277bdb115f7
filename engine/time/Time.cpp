#include "engine/time/Time.h"

#include "engine/base/ProcessReset.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

int Time::AdvanceFrame(float realSeconds) {
    State& s = state();
    s.realDelta = realSeconds;
    s.realTime += realSeconds;
    s.deltaTime = realSeconds * s.timeScale;
    s.gameTime += s.deltaTime;
    ++s.frame;
    s.fixedAccumulator += s.deltaTime;
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    constexpr double tolerance = 1e-6;
    while (s.fixedAccumulator + tolerance >= fixedDeltaTime) {
        s.fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::Reset() { state() = State{}; }

namespace {
const ProcessReset reset(&Time::Reset);
}  // namespace

}  // namespace engine
