#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

// A sound by name ("tap", "brush", "monsterKill3"). Headless runs only need its length; the desktop
// player maps the name to a synthesized sound and registers that sound's length here, so a clip
// finishes when it would be heard to finish. An empty name is no clip.
class AudioClip {
public:
    static constexpr float defaultLength = 0.5f;

    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !empty(); }
    bool operator==(const AudioClip&) const = default;

    // Seconds of playback: the registered length of this name, else `defaultLength`.
    float length() const;

    static void SetLength(const std::string& name, float seconds);
    static void ClearLengths();

private:
    std::string name_;
};

// In scene files a clip is its name, or null for none.
template <>
struct FieldCodec<AudioClip> {
    static void Read(AudioClip& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = AudioClip();
            return;
        }
        if (!j.is_string()) ctx.Fail(std::string("expected a clip name, got ") + detail::KindName(j));
        v = AudioClip(j.get<std::string>());
    }
    static nlohmann::json Dump(const AudioClip& v) { return v.empty() ? nlohmann::json() : nlohmann::json(v.name()); }
};

}  // namespace engine
