/*
 * Holds what the concrete groups share: collecting children, storing totals for each axis and
 * placing a child. The horizontal input pass fills the child list that later passes reuse, so it
 * has to run first. The stored totals are also the sizes the group reports, which is how a parent
 * group measures it.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

RectTransform& LayoutGroup::rectTransform() const { return node()->rectTransform(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Children added, removed or switched off after this pass are not reflected in the list until
    // it runs again.
    rectChildren_.clear();
    if (!node()) return;
    for (Node* child : node()->Children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (LayoutUtility::IgnoresLayout(child->rectTransform())) continue;
        rectChildren_.push_back(&child->rectTransform());
    }
}

void LayoutGroup::SetLayoutInputForAxis(double min, double preferred, double flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

double LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The value is read as a cell in a grid of three columns, row by row: 5 gives column 2, so 1.0
    // across, and row 1, so 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5 : (a / 3) * 0.5;
}

double LayoutGroup::GetStartOffset(int axis, double requiredSpaceWithoutPadding) const {
    const double required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const double available = rectTransform().rect().size()[axis];
    // For a width of 100, padding of 10 on each side, children needing 40 and alignment 0.5, the
    // surplus is 40 and the start 10 + 20 = 30. Overflowing children make it negative.
    const double surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, double pos, double size, double scale) {
    // Children are anchored at the group's top-left corner; y grows downwards from there.
    Vector2 anchor = child.anchorMin();
    anchor[axis] = axis == 0 ? 0 : 1;
    Vector2 anchorMax = child.anchorMax();
    anchorMax[axis] = anchor[axis];
    child.SetAnchorMin(anchor);
    child.SetAnchorMax(anchorMax);
    Vector2 sizeDelta = child.sizeDelta();
    if (size >= 0) sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    const double s = sizeDelta[axis] * scale;
    Vector2 p = child.anchoredPosition();
    // The position is that of the pivot, not the edge: on y, pos 10 with height 20 and pivot 0.5
    // gives -10 - 10 = -20.
    p[axis] = axis == 0 ? pos + s * child.pivot().x : -pos - s * (1 - child.pivot().y);
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetDirty() {
    if (node() && node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace folimo
