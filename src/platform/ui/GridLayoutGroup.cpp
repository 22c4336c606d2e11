/*
 * Measures and places children in a grid of equal cells. The calculate methods report the space
 * needed from the child count and the constraint; the set methods then size the children in the
 * horizontal pass and position them in the vertical one. The order matters: a flexible grid
 * derives its row count from its actual width, so that width must be settled before the vertical
 * calculation runs.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GridLayoutGroup);

// The base call comes first because the child count is read right after it.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns.
        // Subtracting 0.001 keeps a quotient a hair above a whole number from adding an empty
        // column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<double>(std::max(1, constraintCount)) - 0.001));
    } else {
        minColumns = 1;
        // Aims for a roughly square block: 10 children prefer 4 columns, though the minimum stays
        // at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(count)));
    }
    // Each column brings a gap and the last is taken off: 3 columns of 100 with spacing 10 give
    // 330 - 10 = 320, plus padding.
    auto width = [&](int columns) { return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<double>(std::max(1, constraintCount)) - 0.001));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        const double width = rectTransform().rect().width;
        // Adding one spacing makes up for the last cell needing no gap: a width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps such an exact fit from
        // flooring to 2.
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001) /
                                                                      (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<double>(cellCountX)));
    }
    const double minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Axis 0 only sets anchors and sizes; axis 1 works out both counts and sets x and y together, so
// the vertical pass must follow the horizontal one.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    // Sizes are set in the horizontal pass; places need both counts, so the vertical pass sets them.
    if (axis == 0) {
        for (RectTransform* child : children) {
            // Both anchors sit on the parent's upper-left corner, so the size does not stretch
            // with the parent.
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    const Vector2 size = rectTransform().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        cellCountY = std::max(1, static_cast<int>(std::ceil(count / static_cast<double>(cellCountX) - 0.001)));
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        cellCountX = std::max(1, static_cast<int>(std::ceil(count / static_cast<double>(cellCountY) - 0.001)));
    } else {
        // A cell and gap that add up to nothing or less cannot divide the width, so all children
        // are allowed in one row.
        if (cellSize.x + spacing.x <= 0)
            cellCountX = std::max(1, count);
        else
            cellCountX = std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001) /
                                                                  (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y <= 0)
            cellCountY = std::max(1, count);
        else
            cellCountY = std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001) /
                                                                  (cellSize.y + spacing.y))));
    }
    // Reads the corner from its enum value: the remainder says right, the quotient says lower.
    // LowerRight is 3, giving 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<double>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<double>(cellsPerMainAxis))));
    }
    // Measures the cells in use, not the room available: two children in a row that could hold
    // four take 210 with cells of 100 and spacing 10, and that block is what gets aligned.
    const Vector2 required{actualCellCountX * cellSize.x + (actualCellCountX - 1) * spacing.x,
                           actualCellCountY * cellSize.y + (actualCellCountY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        // With 3 cells per row, child 4 lands in column 1 of row 1; a vertical start axis swaps
        // the two roles.
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells: of 3 columns, column 0 becomes 2, so filling begins at
        // the right.
        if (cornerX == 1) posX = actualCellCountX - 1 - posX;
        if (cornerY == 1) posY = actualCellCountY - 1 - posY;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * posX, cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * posY, cellSize.y);
    }
}

}  // namespace folimo
