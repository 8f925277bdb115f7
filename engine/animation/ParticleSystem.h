#pragma once
#include <string>

#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// A particle effect (sparkles, confetti, a splat). `Play` fires it where its object stands now and
// it stays there while it runs; playing again fires it anew at the object's new place. A play lasts
// `duration` seconds of game time, or until `Stop` while it loops. Stopping the object or the
// component ends it. Headless runs record each play; the desktop player draws `sprite` particles.
class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    std::string sprite;  // art name (content/art/NAME.svg)
    float spread = 1.3f;  // world units the fastest particle flies out over a play

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("duration", &ParticleSystem::duration)
            .field("loop", &ParticleSystem::loop)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("sprite", &ParticleSystem::sprite)
            .field("spread", &ParticleSystem::spread)
            .operation("Play", &ParticleSystem::Play)
            .operation("Stop", &ParticleSystem::Stop);
    }

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Where the current or last play was fired, and its game seconds so far.
    Vec3 playedAt() const { return playedAt_; }
    float elapsed() const;

private:
    bool playing_ = false;
    float startedAt_ = 0;
    Vec3 playedAt_;
};

}  // namespace engine
