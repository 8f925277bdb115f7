/*
 * Holds each running tween beside a reference to its owner and advances them all by the frame's
 * game and real time. Kill, Pause and Play share Apply, which selects by target and a state test.
 * Killing only marks a tween; its entry stays until the erase that ends Update, or until Clear.
 */
#include "engine/time/TweenManager.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

Tween& TweenManager::Add(std::shared_ptr<Tween> tween, const Object& owner) {
    Tween& added = *tween;
    running_.push_back({std::move(tween), Ref<Object>(const_cast<Object*>(&owner))});
    return added;
}

void TweenManager::Update() {
    // Tweens added by completion callbacks start with the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may add tweens, which moves the list but not the tweens: none leaves it before the erase below.
        Tween& tween = *running_[i].tween;
        // The owner is tested first, so a tween whose owner is gone runs no more callbacks.
        if (!running_[i].owner || !tween.Advance(Time::deltaTime(), Time::unscaledDeltaTime())) tween.Kill();
    }
    std::erase_if(running_, [](const Running& r) { return !r.tween->IsActive() || !r.owner; });
}

int TweenManager::Apply(const Object* target, bool (Tween::*qualifies)() const, void (Tween::*action)()) {
    int touched = 0;
    for (Running& r : running_)
        if (r.tween->target() == target && (*r.tween.*qualifies)()) {
            (*r.tween.*action)();
            ++touched;
        }
    return touched;
}

int TweenManager::Kill(const Object* target) { return Apply(target, &Tween::IsActive, &Tween::Kill); }
int TweenManager::Pause(const Object* target) { return Apply(target, &Tween::IsPlaying, &Tween::Pause); }
// A tween kept at its end is complete and therefore not resumed, while one already playing still
// counts as touched.
int TweenManager::Play(const Object* target) { return Apply(target, &Tween::IsResumable, &Tween::Play); }

int TweenManager::Count(const Object* target) const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](const Running& r) {
        return r.tween->target() == target && r.tween->IsActive();
    }));
}

}  // namespace engine
