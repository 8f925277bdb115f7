#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Tween.h"

namespace engine {

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, Fade, Color };

template <>
struct EnumNames<TweenAnimationType> {
    static constexpr std::array names{"Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "Fade", "Color"};
};

// A tween set up in the scene file on an object (an idle wobble, a popup opening). Code plays,
// pauses, kills or plays it backwards: Play resumes it or starts it forward, PlayBackwards runs it
// toward its start from where it stands, Kill removes it for good.
class TweenAnimation final : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::Scale;
    Ref<GameObject> target;  // the animated object; this one when empty
    Vec3 endValue{1, 1, 1};  // Move, LocalMove, Scale
    float endValueFloat = 0;  // Rotate, LocalRotate (degrees), Fade (alpha)
    Color endColor{};         // Color
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("animationType", &TweenAnimation::animationType)
            .optional("target", &TweenAnimation::target)
            .field("endValue", &TweenAnimation::endValue)
            .field("endValueFloat", &TweenAnimation::endValueFloat)
            .field("endColor", &TweenAnimation::endColor)
            .field("duration", &TweenAnimation::duration)
            .field("delay", &TweenAnimation::delay)
            .field("ease", &TweenAnimation::ease)
            .field("loops", &TweenAnimation::loops)
            .field("loopType", &TweenAnimation::loopType)
            .field("autoPlay", &TweenAnimation::autoPlay)
            .operation("Play", &TweenAnimation::Play)
            .operation("Pause", &TweenAnimation::Pause)
            .operation("Kill", &TweenAnimation::Kill)
            .operation("PlayBackwards", &TweenAnimation::PlayBackwards)
            .operation("Restart", &TweenAnimation::Restart);
    }

    void Start() override;
    void Play();
    void Pause();
    void Kill();
    void PlayBackwards();
    void Restart();

    bool IsPlaying() const;
    bool IsKilled() const { return killed_; }
    Tween* tween() const { return tween_.get(); }

private:
    // Builds the tween on first use; false once killed or when there is nothing to animate.
    bool EnsureTween();
    Tween* Build();

    std::shared_ptr<Tween> tween_;
    bool killed_ = false;
};

}  // namespace engine
