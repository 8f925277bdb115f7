/*
 * Maps linear tween progress to eased progress with closed formulas that run from 0 to 1. The Out
 * and InOut back curves reuse the In curve, mirrored in time and value.
 */
#include "engine/time/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
// The usual overshoot of the back eases (about 10 %).
constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Dips below 0 before it rises: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
float InBackCurve(float t, float s) { return t * t * ((s + 1) * t - s); }
}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InBack: return InBackCurve(t, kBack);
        case Ease::OutBack: return 1 - InBackCurve(1 - t, kBack);
        case Ease::InOutBack: {
            // The halves join at 0.5 whatever s is, since InBackCurve(1, s) is 1.
            const float s = kBack * 1.525f;
            return t < 0.5f ? InBackCurve(2 * t, s) / 2 : 1 - InBackCurve(2 - 2 * t, s) / 2;
        }
    }
    return t;
}

}  // namespace engine
