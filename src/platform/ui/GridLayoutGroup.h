/*
 * Declares a layout group that arranges its children in equal cells. Both set passes lead to one
 * shared routine, told apart by axis number, and the public fields steer the counting and the fill
 * order.
 */
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace folimo {

// Places children in cells of one size, filling rows or columns.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order of values matters: placement splits the number into a left/right and an
    // upper/lower part.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Used only by the two fixed constraints, where values below 1 count as 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace folimo
