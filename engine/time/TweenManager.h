#pragma once
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/time/Tween.h"

namespace engine {

// Runs every tween once per frame. A tween dies with the scene thing it belongs to; the tweens of
// one target can be killed, paused or resumed together.
class TweenManager {
public:
    Tween& Add(std::shared_ptr<Tween> tween, const Object& owner);

    void Update();
    // Each returns how many of the target's tweens it touched.
    int Kill(const Object* target);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Count(const Object* target) const;
    void Clear() { running_.clear(); }

private:
    // Runs `action` on each of the target's tweens for which `qualifies` holds; returns how many.
    int Apply(const Object* target, bool (Tween::*qualifies)() const, void (Tween::*action)());

    struct Running {
        std::shared_ptr<Tween> tween;
        Ref<Object> owner;
    };
    std::vector<Running> running_;
};

}  // namespace engine
