#pragma once
#include <functional>
#include <memory>

#include "engine/base/Object.h"
#include "engine/time/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

template <class E>
struct EnumNames;
template <>
struct EnumNames<LoopType> {
    static constexpr std::array names{"Restart", "Yoyo"};
};

// One animation of a value over time, built by the functions of Tweens and run by the
// TweenManager each frame: an ease, a delay, loops (-1: endless), a completion callback, game
// or real time. It takes its start value when it starts moving, after its delay.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Capture = std::function<void()>;
    using Apply = std::function<void(float easedProgress)>;

    Tween(const Object* target, float duration, Capture capture, Apply apply);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Real time instead of game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // A tween that is not auto-killed stays, paused, at its end (configured animations).
    Tween& SetAutoKill(bool autoKill);

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Kill() { killed_ = true; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_; }
    bool IsBackwards() const { return backwards_; }
    bool IsComplete() const;
    bool IsResumable() const { return IsActive() && !IsComplete(); }
    const Object* target() const { return target_; }
    float position() const { return position_; }

    // Advances by a frame; the manager drops the tween when this returns false.
    bool Advance(float gameDelta, float realDelta);

private:
    float TotalDuration() const;
    void ApplyAt(float position);
    void Finish();

    const Object* target_;
    float duration_;
    Capture capture_;
    Apply apply_;
    Ease ease_ = Ease::OutQuad;
    float delay_ = 0, delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool backwards_ = false;
    bool started_ = false;
    bool killed_ = false;
    float position_ = 0;
};

}  // namespace engine
