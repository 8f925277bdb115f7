/*
 * Stores an animator's bool parameters in a list searched by name, and records each set with the
 * object's path and frame.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/base/EventRecorder.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    if (it == parameters.end())
        parameters.push_back({name, value});
    else
        it->value = value;
    // Recorded even when the value did not change, so setting true twice gives two records.
    EventRecorder::Record(EventRecorder::AnimatorParameter{gameObject().Path(), name, value, Time::frameCount()});
}

bool Animator::GetBool(const std::string& name) const {
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    return it != parameters.end() && it->value;
}

}  // namespace engine
