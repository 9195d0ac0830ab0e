/*
 * Measures and places children in a line, along the group's own axis or across it. CalculateInput
 * adds up what the children ask for, and SetChildrenAlongAxis calls it again to divide the real
 * size. Both take a child's figures from ChildSizes, so measuring and placing agree. Positions run
 * from the left or top edge, padding included.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace Engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    // A child the group does not control has its current size as both minimum and preferred, so it
    // cannot be squeezed.
    if (!m_Control[axis]) {
        Vector2 sd = child.sizeDelta();
        min = preferred = axis == 0 ? sd.x : sd.y;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This also applies to uncontrolled children: their slot grows while their own size stays.
    if (m_ForceExpand[axis]) flexible = std::max(flexible, 1.f);
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::CalculateInput(int axis) const {
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    bool along = (axis == 1) == m_Vertical;
    Sizes total;
    auto children = RectChildren();
    for (auto* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (along) {
            total.min += min + m_Spacing;
            total.preferred += preferred + m_Spacing;
            total.flexible += flexible;
        } else {
            total.min = std::max(total.min, min);
            total.preferred = std::max(total.preferred, preferred);
            total.flexible = std::max(total.flexible, flexible);
        }
    }
    // The loop adds a spacing after every child, so the one after the last is taken off. Without
    // children nothing was added.
    if (along && !children.empty()) {
        total.min -= m_Spacing;
        total.preferred -= m_Spacing;
    }
    total.min += padding;
    total.preferred = std::max(total.min, total.preferred + padding);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    auto children = RectChildren();
    if (m_Reverse) std::reverse(children.begin(), children.end());
    Vector2 rectSize = transform().rect().size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    float alignment = GetAlignmentOnAxis(axis);
    bool along = (axis == 1) == m_Vertical;

    if (!along) {
        float inner = size - padding;
        for (auto* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A child that is not flexible stops at its preferred size. With 180 inside the
            // padding, minimum 50 and preferred 100 it gets 100, or 180 if flexible. The minimum
            // wins even when it overflows.
            float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (m_Control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Vector2 sd = child->sizeDelta();
                float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    Sizes total = CalculateInput(axis);
    float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With nobody to take the surplus, the whole row moves by the alignment. GetStartOffset
        // adds the padding itself, so it is subtracted here first.
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - padding);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink by a common fraction. Two children of minimum 50
    // and preferred 100, spaced 10, total 110 and 210; in 160 the fraction is 0.5 and both get 75.
    // Equal totals would divide by zero.
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (auto* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (m_Control[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned within its slot: 100 wide in a slot of 160,
            // centred, it starts 30 in.
            Vector2 sd = child->sizeDelta();
            float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + m_Spacing;
    }
}

} // namespace Engine
