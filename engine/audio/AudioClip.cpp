/*
 * Keeps one process-wide table of seconds by clip name; length() looks it up on each call, so a
 * newly registered length also applies to existing clips.
 */
#include "engine/audio/AudioClip.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, float>& Lengths() {
    static std::map<std::string, float> lengths;
    return lengths;
}
}  // namespace

float AudioClip::length() const {
    auto it = Lengths().find(name_);
    return it == Lengths().end() ? defaultLength : it->second;
}

void AudioClip::SetLength(const std::string& name, float seconds) {
    Lengths()[name] = seconds;
}

void AudioClip::ClearLengths() {
    Lengths().clear();
}

}  // namespace engine
