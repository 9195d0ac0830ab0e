#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a row or a column, `spacing` apart. By default the children keep their
// sizes; with childControlWidth / Height the group sizes them (from minimum towards
// preferred as room allows, plus a share of the rest by flexibility), and with
// childForceExpand every child counts as flexible, so the children spread over the
// whole rectangle.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    bool childForceExpandWidth() const { return m_ForceExpand[0]; }
    void SetChildForceExpandWidth(bool v) { m_ForceExpand[0] = v; }
    bool childForceExpandHeight() const { return m_ForceExpand[1]; }
    void SetChildForceExpandHeight(bool v) { m_ForceExpand[1] = v; }
    bool childControlWidth() const { return m_Control[0]; }
    void SetChildControlWidth(bool v) { m_Control[0] = v; }
    bool childControlHeight() const { return m_Control[1]; }
    void SetChildControlHeight(bool v) { m_Control[1] = v; }
    // Place the last child first.
    bool reverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool v) { m_Reverse = v; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    Sizes CalculateInput(int axis) const override;
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool m_Vertical;
    float m_Spacing = 0;
    bool m_ForceExpand[2] = {false, false};
    bool m_Control[2] = {false, false};
    bool m_Reverse = false;
};

} // namespace Engine
