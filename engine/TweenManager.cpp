/*
 * Keeps the running tweens, each with the object that owns it, and advances them once per Update.
 * Kill, Pause, Play and Count pick tweens by target, which is separate from the owner. Only Update
 * removes entries, so these calls leave the list's layout alone even from a callback.
 */
#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

Tween& TweenManager::Add(std::shared_ptr<Tween> tween, const Object& owner) {
    // Taken before the move empties the pointer; the tween itself stays put when the vector grows.
    Tween& added = *tween;
    running_.push_back({std::move(tween), Ref<Object>(const_cast<Object*>(&owner))});
    return added;
}

void TweenManager::Update() {
    // Tweens added by completion callbacks start with the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running r = running_[i];  // a copy: callbacks may add tweens and move the vector
        // A tween whose owner is gone is killed without advancing, so it never writes to a
        // destroyed object.
        if (!r.owner || !r.tween->Advance(Time::deltaTime(), Time::unscaledDeltaTime())) r.tween->Kill();
    }
    std::erase_if(running_, [](const Running& r) { return !r.tween->IsActive() || !r.owner; });
}

int TweenManager::Kill(const Object* target) {
    int killed = 0;
    for (Running& r : running_)
        if (r.tween->target() == target && r.tween->IsActive()) {
            // The entry stays until Update sweeps it; the IsActive test keeps a second Kill from
            // counting it again.
            r.tween->Kill();
            ++killed;
        }
    return killed;
}

int TweenManager::Pause(const Object* target) {
    int paused = 0;
    for (Running& r : running_)
        if (r.tween->target() == target && r.tween->IsPlaying()) {
            r.tween->Pause();
            ++paused;
        }
    return paused;
}

int TweenManager::Play(const Object* target) {
    int played = 0;
    for (Running& r : running_)
        if (r.tween->target() == target && r.tween->IsActive() && !r.tween->IsComplete()) {
            r.tween->Play();
            ++played;
        }
    return played;
}

int TweenManager::Count(const Object* target) const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](const Running& r) {
        return r.tween->target() == target && r.tween->IsActive();
    }));
}

}  // namespace engine
