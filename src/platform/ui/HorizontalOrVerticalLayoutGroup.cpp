/*
 * Lays children out in a single row or column. A first step sums the children's minimum, preferred
 * and flexible sizes into totals for the group; a second reads those totals back with the group's
 * actual size and shares out the space. Both steps must therefore use the same axis and direction,
 * and the totals must be current before children are placed. One pair of routines serves rows and
 * columns, treating each axis as running either along the children or across them.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(HorizontalLayoutGroup);
FOLIMO_REGISTER_COMPONENT(VerticalLayoutGroup);

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Width runs across a column, so the widest child decides it rather than the sum.
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    double& min, double& preferred, double& flexible) const {
    // A child whose size is not controlled reports its present size as both minimum and preferred,
    // so shrinking the group never squeezes its slot.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Gives every child a share of spare room; a child that already asks for more than 1 keeps its
    // larger share.
    if (forceExpand) flexible = std::max(flexible, 1.0);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const double combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    double totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the children: width for a column, height for a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        double min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Totals hold scaled sizes because placement advances by the child's size times its scale;
        // the two have to agree.
        if (useScale) {
            const double s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last is removed: widths 50 and 70 with spacing
    // 10 give 60 + 80 - 10 = 130. An empty group keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const double size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const double alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // A copy, so reversing the order leaves the group's own child list as it was.
    std::vector<RectTransform*> children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    auto scaleOf = [&](const RectTransform& c) { return useScale ? (axis == 0 ? c.localScale().x : c.localScale().y) : 1.0; };

    if (alongOtherAxis) {
        const double innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            double min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const double scale = scaleOf(*child);
            // A flexible child fills the inner size, others stop at preferred. With 180 inside,
            // minimum 50 and preferred 100, the result is 100, or 180 if flexible.
            const double required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            const double start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // Aligns the child inside its slot: a child of 40 in a slot of 180 with alignment
                // 0.5 is shifted by 70.
                const double offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, start + offsetInCell * scale, -1, scale);
            }
        }
        return;
    }

    double pos = axis == 0 ? padding.left : padding.top;
    double itemFlexibleMultiplier = 0;
    // Room left beyond the preferred total. If no child is flexible, the whole block is shifted by
    // the alignment; otherwise the room is divided by weight: 100 spare over a flexible total of 2
    // adds 50 per unit.
    const double surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far children grow from minimum to preferred. Totals of 100 and 200 in a size of 150 give
    // 0.5, so a child with 40 and 80 gets 60. Equal totals skip the division by zero and leave it
    // at 0. Below the minimum total it is also 0, and children run past the group's end.
    double minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        double min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const double scale = scaleOf(*child);
        const double childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const double offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell * scale, -1, scale);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child still takes up
        // its full share.
        pos += childSize * scale + spacing;
    }
}

}  // namespace folimo
