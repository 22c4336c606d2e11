#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Text.h"

namespace folimo {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the groups that place their node's active children. Its own preferred size is
// what the children need, so groups nest and fitters can size to them.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    double minWidth() const override { return totalMin_[0]; }
    double preferredWidth() const override { return totalPreferred_[0]; }
    double flexibleWidth() const override { return totalFlexible_[0]; }
    double minHeight() const override { return totalMin_[1]; }
    double preferredHeight() const override { return totalPreferred_[1]; }
    double flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    // Fields were changed by code: lay out again at the next frame.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(double min, double preferred, double flexible, int axis);
    double GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    double GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    double GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where the children start on an axis so that requiredSpace is aligned as childAlignment says.
    double GetStartOffset(int axis, double requiredSpaceWithoutPadding) const;
    double GetAlignmentOnAxis(int axis) const;
    // Puts a child's top-left edge at pos on the axis, and sizes it when size >= 0; scale is
    // how much of the child's own scale the group counts.
    static void SetChildAlongAxis(RectTransform& child, int axis, double pos, double size = -1, double scale = 1);

private:
    std::vector<RectTransform*> rectChildren_;
    double totalMin_[2] = {0, 0};
    double totalPreferred_[2] = {0, 0};
    double totalFlexible_[2] = {0, 0};
};

}  // namespace folimo
