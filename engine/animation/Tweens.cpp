/*
 * Starts tweens that move, turn, scale, fade and shake things, and hands each to the current
 * world's tween list. A builder supplies two closures: a capture that records the starting value
 * and an apply that writes the value for a progress t. They share that starting value through a
 * shared_ptr, so capture has to run before the first apply. The closures keep the transform or
 * colour target by reference, so it must live as long as the tween can still run.
 */
#include "engine/animation/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::Tweens {
namespace {

// The owner goes in twice: its address into the tween, and the object itself to the list's Add.
Tween& Start(Object& owner, float duration, Tween::Capture capture, Tween::Apply apply) {
    return World::Current().tweens().Add(std::make_shared<Tween>(&owner, duration, std::move(capture), std::move(apply)),
                                          owner);
}

// A tween of one value from where it stands when the tween starts to `to`.
template <class V, class Get, class Set>
Tween& ValueTween(Object& owner, V to, float duration, Get get, Set set) {
    // On the heap because both closures outlive this call and need the same value.
    auto from = std::make_shared<V>();
    // From 10 to 20, t = 0.25 writes 12.5. t is not clamped here, so 1.1 would write 21.
    return Start(
        owner, duration, [from, get] { *from = get(); },
        [from, to, set](float t) { set(*from + (to - *from) * t); });
}

}  // namespace

Tween& Move(Transform& transform, Vec3 to, float duration) {
    return ValueTween(transform.gameObject(), to, duration, [&transform] { return transform.position(); },
                      [&transform](Vec3 v) { transform.SetPosition(v); });
}

Tween& MoveLocal(Transform& transform, Vec3 to, float duration) {
    return ValueTween(transform.gameObject(), to, duration, [&transform] { return transform.localPosition(); },
                      [&transform](Vec3 v) { transform.SetLocalPosition(v); });
}

Tween& MoveLocalX(Transform& transform, float to, float duration) {
    return ValueTween(transform.gameObject(), to, duration, [&transform] { return transform.localPosition().x; },
                      [&transform](float x) {
                          // Read afresh on each step, so a MoveLocalY running on the same
                          // transform keeps its y.
                          Vec3 p = transform.localPosition();
                          transform.SetLocalPosition({x, p.y, p.z});
                      });
}

Tween& MoveLocalY(Transform& transform, float to, float duration) {
    return ValueTween(transform.gameObject(), to, duration, [&transform] { return transform.localPosition().y; },
                      [&transform](float y) {
                          Vec3 p = transform.localPosition();
                          transform.SetLocalPosition({p.x, y, p.z});
                      });
}

// The angle is blended as a plain number, not along the shorter way round: from 350 to 10 it turns
// back through 180.
Tween& Rotate(Transform& transform, float toDegrees, float duration) {
    return ValueTween(transform.gameObject(), toDegrees, duration, [&transform] { return transform.rotation(); },
                      [&transform](float r) { transform.SetRotation(r); });
}

Tween& RotateLocal(Transform& transform, float toDegrees, float duration) {
    return ValueTween(transform.gameObject(), toDegrees, duration, [&transform] { return transform.localRotation(); },
                      [&transform](float r) { transform.SetLocalRotation(r); });
}

Tween& Scale(Transform& transform, Vec3 to, float duration) {
    return ValueTween(transform.gameObject(), to, duration, [&transform] { return transform.localScale(); },
                      [&transform](Vec3 s) { transform.SetLocalScale(s); });
}

Tween& Scale(Transform& transform, float to, float duration) { return Scale(transform, Vec3{to, to, to}, duration); }

// Takes the current colour on each step and replaces only its alpha, so other changes to the
// colour meanwhile are kept.
Tween& Fade(TweenColorTarget& target, float toAlpha, float duration) {
    return ValueTween(target.TweenOwner(), toAlpha, duration, [&target] { return target.GetTweenColor().a; },
                      [&target](float a) { target.SetTweenColor(target.GetTweenColor().WithAlpha(a)); });
}

Tween& ColorTo(TweenColorTarget& target, Color to, float duration) {
    auto from = std::make_shared<Color>();
    return Start(
        target.TweenOwner(), duration, [from, &target] { *from = target.GetTweenColor(); },
        [from, to, &target](float t) { target.SetTweenColor(Color::Lerp(*from, to, t)); });
}

Tween& ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
    // Key offsets drawn up front from the seeded generator; between keys the angle moves linearly.
    const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // Holds a zero, one key per shake and a closing zero: vibrato 10 over 0.5 seconds makes 5
    // shakes and 7 keys.
    auto keys = std::make_shared<std::vector<float>>();
    keys->push_back(0);
    float direction = 1;
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    for (int i = 0; i < shakes; ++i) {
        // With 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(shakes) : 1;
        // Only the cosine of the deviation scales the shake: 60 degrees halves it, 0 leaves it
        // whole.
        const float deviation = Random::Range(-randomness, randomness);
        // The direction flips each shake; randomness near 90 and above can keep it the same.
        const float amount = strength * fade * std::abs(std::cos(deviation * 3.14159265f / 180.0f));
        keys->push_back(direction * amount);
        if (std::abs(deviation) < 90) direction = -direction;
    }
    keys->push_back(0);
    auto base = std::make_shared<float>();
    // The linear ease spaces the keys evenly in time; another ease would bunch them.
    return Start(
               transform.gameObject(), duration, [base, &transform] { *base = transform.localRotation(); },
               [base, keys, &transform](float t) {
                   const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys->size() - 1);
                   // At t = 1 with 7 keys, at is 6, which has no key after it. The cap gives i = 5
                   // and f = 1, which lands on the closing zero and so on the base angle.
                   const size_t i = std::min(static_cast<size_t>(at), keys->size() - 2);
                   const float f = at - static_cast<float>(i);
                   transform.SetLocalRotation(*base + (*keys)[i] + ((*keys)[i + 1] - (*keys)[i]) * f);
               })
        .SetEase(Ease::Linear);
}

// Tweens are looked up by address, so pass the object they were started for: the transform's game
// object or the colour target's TweenOwner().
int Kill(const Object& target) { return World::Current().tweens().Kill(&target); }
int Pause(const Object& target) { return World::Current().tweens().Pause(&target); }
int Play(const Object& target) { return World::Current().tweens().Play(&target); }

}  // namespace engine::Tweens
