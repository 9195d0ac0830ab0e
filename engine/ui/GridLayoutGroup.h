#pragma once
#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a grid of equal cells, filled row by row (or column by column) from a
// start corner. Without a constraint as many columns fit as the width allows; a fixed
// column or row count gives the grid that many.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c) { m_StartCorner = c; }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis a) { m_StartAxis = a; }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 s) { m_CellSize = s; }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint c) { m_Constraint = c; }
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    Sizes CalculateInput(int axis) const override;

private:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{0, 0};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

} // namespace Engine
