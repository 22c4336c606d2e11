#pragma once

namespace folimo {

class RectTransform;

// What the layout elements on a node say about its size, by highest priority.
class LayoutUtility {
public:
    static double GetMinSize(const RectTransform& rect, int axis);
    static double GetPreferredSize(const RectTransform& rect, int axis);
    static double GetFlexibleSize(const RectTransform& rect, int axis);
    static double GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static double GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static double GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static double GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static double GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static double GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
    // True when a LayoutElement on the node asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace folimo
