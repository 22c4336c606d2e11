#pragma once

namespace folimo {

// The way a slider's or scrollbar's value grows along its rectangle.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// 0 for horizontal, 1 for vertical.
constexpr int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
// True when the value grows towards the lower coordinate.
constexpr bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace folimo
