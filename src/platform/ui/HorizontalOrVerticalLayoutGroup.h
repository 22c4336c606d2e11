/*
 * Declares a row-or-column layout whose measuring and placing methods both take an axis (0 for
 * width, 1 for height) and a flag for the stacking direction. The two concrete groups differ in
 * that flag: a row passes false on both axes, a column passes true. For each axis, measuring has
 * to come before placing.
 */
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace folimo {

// Places children in one row or column with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    double spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, double& min,
                       double& preferred, double& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // The child list is private to LayoutGroup and refilled only by its version of this pass, so
    // an override must call that version to see the current children.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace folimo
