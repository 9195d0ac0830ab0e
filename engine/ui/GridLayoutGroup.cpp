/*
 * Lays children out in cells of one fixed size, with the columns and rows set by a constraint or
 * by the room available. CalculateInput reports the size the grid asks for, SetLayoutHorizontal
 * sizes the children and SetLayoutVertical places them on both axes. The width must be settled
 * before the vertical steps, because a grid without a fixed count derives its columns from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {
// Division rounded up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows. A divisor of zero or
// less gives back `a`.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
} // namespace

LayoutGroup::Sizes GridLayoutGroup::CalculateInput(int axis) const {
    int count = static_cast<int>(RectChildren().size());
    Sizes s;
    s.flexible = 0;
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (m_Constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = m_ConstraintCount;
        } else if (m_Constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
        } else {
            minColumns = 1;
            // Prefers a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        float pad = static_cast<float>(padding().horizontal());
        // Each column brings a gap and the last one is taken off again. With padding 10, cells of
        // 100, spacing 5 and 3 columns: 10 + 105 * 3 - 5 = 320.
        s.min = pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x;
        s.preferred = pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x;
        return s;
    }
    int minRows;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        float width = transform().rect().width;
        // One gap is added to the room because the last column needs none. The 0.001 keeps an
        // exact fit from rounding down: a width of 320 with those sizes still gives 3 columns.
        int columns = std::max(1, Mathf::FloorToInt((width - padding().horizontal() + m_Spacing.x + 0.001f) /
                                                    (m_CellSize.x + m_Spacing.x)));
        minRows = CeilDiv(count, columns);
    }
    s.min = s.preferred = padding().vertical() + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    return s;
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are placed in the vertical pass, once every width is known; here they get their size.
    for (RectTransform* child : RectChildren()) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(m_CellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    auto children = RectChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    Rect r = transform().rect();
    int cellsX = 1, cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float room, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, Mathf::FloorToInt((room + gap + 0.001f) / (cell + gap)));
        };
        cellsX = fit(r.width - padding().horizontal(), m_CellSize.x, m_Spacing.x);
        cellsY = fit(r.height - padding().vertical(), m_CellSize.y, m_Spacing.y);
    }
    // Splits the corner into two flags, x from the remainder and y from the quotient; the value 3
    // sets both.
    int cornerX = static_cast<int>(m_StartCorner) % 2, cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so 3 children in a grid of 5 columns are aligned as a
        // block 3 wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vector2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                     actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells along the main axis, child 5 lands at x 2, y 1 when rows fill first, and at
        // x 1, y 2 when columns do.
        if (m_StartAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used cells: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * x, m_CellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * y, m_CellSize.y);
    }
}

} // namespace Engine
