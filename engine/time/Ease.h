#pragma once
#include <array>

namespace engine {

// Easing curves of the tweens; OutQuad is the default of every tween that names none.
enum class Ease { Linear, OutSine, InBack, OutBack, InOutBack, OutQuad, InSine, InOutSine, InQuad, InOutQuad };

template <class E>
struct EnumNames;
template <>
struct EnumNames<Ease> {
    static constexpr std::array names{"Linear", "OutSine", "InBack",  "OutBack",   "InOutBack",
                                      "OutQuad", "InSine", "InOutSine", "InQuad", "InOutQuad"};
};

// The eased progress for a linear progress t in [0, 1] (back eases overshoot outside [0, 1]).
float Evaluate(Ease ease, float t);

}  // namespace engine
