#pragma once

namespace folimo {

// Unset is the facility's default, an ease-out quad.
enum class Ease { Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack };

// The eased progress for t in 0..1 (back eases overshoot a little).
double EaseValue(Ease ease, double t);

}  // namespace folimo
