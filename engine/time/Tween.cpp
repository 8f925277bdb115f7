/*
 * Moves a tween's position along its timeline and hands the eased progress to the apply callback.
 * Advance does a frame's work: it spends the delay, calls the capture callback once before the
 * first movement, shifts and clamps the position, applies it, and calls Finish at the forward end.
 * The setters and play methods change state that the next Advance reads; Restart also applies the
 * start value at once if the tween has started.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Frame times summed in floats fall a hair short of round durations: within this they count as reached.
constexpr float kTolerance = 1e-5f;
}  // namespace

Tween::Tween(const Object* target, float duration, Capture capture, Apply apply)
    : target_(target), duration_(std::max(duration, 0.0f)), capture_(std::move(capture)), apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) { ease_ = ease; return *this; }
Tween& Tween::SetDelay(float seconds) { delay_ = std::max(seconds, 0.0f); return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops count as one; a negative count makes the total duration infinite, so the forward
    // end is never reached.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
Tween& Tween::SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; return *this; }
Tween& Tween::SetAutoKill(bool autoKill) { autoKill_ = autoKill; return *this; }

float Tween::TotalDuration() const {
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

bool Tween::IsComplete() const { return started_ && position_ >= TotalDuration(); }

void Tween::PlayForward() {
    backwards_ = false;
    playing_ = true;
}

void Tween::PlayBackwards() {
    backwards_ = true;
    playing_ = true;
}

void Tween::Restart() {
    position_ = 0;
    delayElapsed_ = 0;
    backwards_ = false;
    playing_ = true;
    if (started_) ApplyAt(0);
}

void Tween::ApplyAt(float position) {
    if (duration_ <= 0) {
        apply_(Evaluate(ease_, position > 0 ? 1.0f : 0.0f));
        return;
    }
    // With duration 2 and 3 loops, position 5 gives cycle 2 and local 1, so progress 0.5. Position
    // 6 would give cycle 3 and local 0, a start value, so the end is pinned to cycle 2 and
    // progress 1.
    const float total = TotalDuration();
    float cycle = std::floor(position / duration_);
    float local = position - cycle * duration_;
    if (position >= total) {  // the very end of the last loop
        cycle = static_cast<float>(loops_ - 1);
        local = duration_;
    }
    float progress = local / duration_;
    // Odd cycles run in reverse, 0.25 becoming 0.75, so an even number of Yoyo loops ends on the
    // start value.
    if (loopType_ == LoopType::Yoyo && static_cast<long>(cycle) % 2 == 1) progress = 1 - progress;
    apply_(Evaluate(ease_, progress));
}

bool Tween::Advance(float gameDelta, float realDelta) {
    if (killed_) return false;
    if (!playing_) return true;
    float delta = ignoreTimeScale_ ? realDelta : gameDelta;
    if (!backwards_ && delayElapsed_ < delay_) {
        delayElapsed_ += delta;
        if (delayElapsed_ + kTolerance < delay_) return true;
        // Only the time beyond the delay moves the tween: 0.51 elapsed of a 0.5 delay leaves 0.01.
        // The max covers an elapsed time accepted a hair early.
        delta = std::max(0.0f, delayElapsed_ - delay_);
    }
    if (!started_) {
        started_ = true;
        if (capture_) capture_();
    }
    const float total = TotalDuration();
    position_ = std::clamp(position_ + (backwards_ ? -delta : delta), 0.0f, total);
    // Snap to the ends within the tolerance.
    if (total - position_ < kTolerance) position_ = total;
    if (position_ < kTolerance) position_ = 0;
    ApplyAt(position_);
    if (backwards_ && position_ <= 0) {
        playing_ = false;  // rewound: it waits at its start
        return true;
    }
    if (!backwards_ && position_ >= total) Finish();
    return !killed_;
}

void Tween::Finish() {
    playing_ = false;
    if (autoKill_) killed_ = true;
    if (onComplete_) {
        // The callback may drop the list's pointer to this tween, so a local one holds it until
        // the call returns. This needs the tween to be owned by a shared_ptr.
        auto keepAlive = shared_from_this();  // the callback may start or kill tweens
        try {
            onComplete_();
        } catch (const EmptyReference&) {
            Log::Error("A tween's completion reached through an empty reference; the rest of it was skipped");
        }
    }
}

}  // namespace engine
