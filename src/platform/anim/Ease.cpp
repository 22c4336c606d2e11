/*
 * Maps linear progress to eased progress with one formula per curve, each going from 0 at t = 0 to
 * 1 at t = 1. It holds no state and does not clamp t.
 */
#include "platform/anim/Ease.h"

#include <cmath>

namespace folimo {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
}  // namespace

double EaseValue(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The two halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        // Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack: {
            const double c = kBack * 1.525;
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
    }
    return t;
}

}  // namespace folimo
