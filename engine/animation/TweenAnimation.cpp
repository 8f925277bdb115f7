/*
 * Turns the scene's tween settings into a live tween on first need and passes play commands to it.
 * Play, PlayBackwards and Restart go through EnsureTween, which reuses the active tween or builds
 * a new one; Pause and Kill act only on a tween that exists. Once killed, the component builds no
 * more.
 */
#include "engine/animation/TweenAnimation.h"

#include "engine/animation/Tweens.h"
#include "engine/base/Log.h"
#include "engine/time/TweenColorTarget.h"

namespace engine {
namespace {
// The first match in component order wins; null when the object has none.
TweenColorTarget* ColorTargetOf(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* target = dynamic_cast<TweenColorTarget*>(c.get())) return target;
    return nullptr;
}
}  // namespace

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

Tween* TweenAnimation::Build() {
    // An expired target differs from one never set: the latter falls through to this component's
    // own object.
    if (target.expired()) return nullptr;  // its target was destroyed: nothing left to animate
    GameObject& object = target ? *target : gameObject();
    Transform& t = object.transform();
    switch (animationType) {
        case TweenAnimationType::Move: return &Tweens::Move(t, endValue, duration);
        case TweenAnimationType::LocalMove: return &Tweens::MoveLocal(t, endValue, duration);
        case TweenAnimationType::Rotate: return &Tweens::Rotate(t, endValueFloat, duration);
        case TweenAnimationType::LocalRotate: return &Tweens::RotateLocal(t, endValueFloat, duration);
        case TweenAnimationType::Scale: return &Tweens::Scale(t, endValue, duration);
        case TweenAnimationType::Fade:
        case TweenAnimationType::Color: {
            TweenColorTarget* colored = ColorTargetOf(object);
            if (!colored) {
                Log::Error("TweenAnimation on '" + gameObject().Path() + "': '" + object.Path() +
                           "' has nothing to colour");
                return nullptr;
            }
            return animationType == TweenAnimationType::Fade ? &Tweens::Fade(*colored, endValueFloat, duration)
                                                             : &Tweens::ColorTo(*colored, endColor, duration);
        }
    }
    return nullptr;
}

bool TweenAnimation::EnsureTween() {
    if (killed_) return false;
    // While the tween is active, changed settings have no effect; they are read again only when a
    // new one is built.
    if (tween_ && tween_->IsActive()) return true;
    Tween* built = Build();
    if (!built) return false;
    // Auto-kill is off so that the same tween can be replayed after it reaches its end.
    built->SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false);
    // Held still until the caller gives its own command, which sets the direction.
    built->Pause();
    tween_ = built->shared_from_this();
    return true;
}

void TweenAnimation::Play() {
    if (EnsureTween()) tween_->PlayForward();
}

void TweenAnimation::Pause() {
    if (tween_) tween_->Pause();
}

void TweenAnimation::Kill() {
    // Set even when no tween was built yet, so a later Play does nothing.
    killed_ = true;
    if (tween_) tween_->Kill();
    tween_.reset();
}

void TweenAnimation::PlayBackwards() {
    if (EnsureTween()) tween_->PlayBackwards();
}

void TweenAnimation::Restart() {
    if (EnsureTween()) tween_->Restart();
}

bool TweenAnimation::IsPlaying() const { return tween_ && tween_->IsPlaying(); }

}  // namespace engine
