/*
 * Tracks one play of an effect by its start time and place; no per-frame update is needed, as its
 * end is worked out when asked.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/base/EventRecorder.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Time::time();
    playedAt_ = transform().position();
    EventRecorder::Record(EventRecorder::Particle{gameObject().Path(), playedAt_, Time::frameCount()});
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    // With duration 1, a play without loop is over at exactly 1 second, though playing_ stays
    // true.
    return playing_ && (loop || elapsed() < duration);
}

float ParticleSystem::elapsed() const {
    return Time::time() - startedAt_;
}

}  // namespace engine
