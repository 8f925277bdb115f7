/*
 * Keeps three process-wide lists of what the game started, appended in call order and read back
 * whole or counted by name. All calls share one state object without a lock, and the list getters
 * return references into it, so a caller sees later records too. The reset registered at the
 * bottom empties the lists whenever ProcessReset::ResetAll runs.
 */
#include "engine/base/EventRecorder.h"

#include "engine/base/ProcessReset.h"

#include <algorithm>

namespace engine {
namespace {
struct Recorded {
    std::vector<EventRecorder::Sound> sounds;
    std::vector<EventRecorder::Particle> particles;
    std::vector<EventRecorder::AnimatorParameter> parameters;
};
// Built on first use, so it is ready even for a call made while static objects are still being
// created.
Recorded& State() {
    static Recorded recorded;
    return recorded;
}
}  // namespace

void EventRecorder::Record(Sound sound) {
    State().sounds.push_back(std::move(sound));
}
void EventRecorder::Record(Particle particle) {
    State().particles.push_back(std::move(particle));
}
void EventRecorder::Record(AnimatorParameter parameter) {
    State().parameters.push_back(std::move(parameter));
}

const std::vector<EventRecorder::Sound>& EventRecorder::sounds() {
    return State().sounds;
}
const std::vector<EventRecorder::Particle>& EventRecorder::particles() {
    return State().particles;
}
const std::vector<EventRecorder::AnimatorParameter>& EventRecorder::animatorParameters() {
    return State().parameters;
}

// The whole name must match: after "tap", "tap2", "tap", asking for "tap" gives 2.
int EventRecorder::CountSounds(const std::string& clip) {
    const auto& s = State().sounds;
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const Sound& e) { return e.clip == clip; }));
}

int EventRecorder::CountParticles(const std::string& path) {
    const auto& p = State().particles;
    return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const Particle& e) { return e.system == path; }));
}

void EventRecorder::Reset() {
    State() = Recorded{};
}

namespace {
const ProcessReset reset(&EventRecorder::Reset);
}  // namespace

}  // namespace engine
