#pragma once

namespace folimo {

class RectTransform;

// Lays out rectangles: sizes bottom-up, then placement top-down, horizontally then vertically.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Queues the outermost layout around rect for the start of the next frame.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Runs the queued rebuilds; the event system calls it at the start of every frame.
    static void RebuildPending();
};

}  // namespace folimo
