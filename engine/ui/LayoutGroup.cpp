/*
 * Common ground for layout groups: it registers them with the UI system while enabled, picks the
 * children that take part, and turns offsets from the top-left corner into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void LayoutGroup::OnEnable() {
    UISystem::Instance().RegisterLayout(*this);
}

void LayoutGroup::OnDisable() {
    // Unlike OnEnable, this copes with a runtime or UI system that is not there, in which case
    // there is nothing to unregister from.
    if (auto* rt = Runtime::TryCurrent())
        if (auto* ui = rt->FindService<UISystem>()) ui->UnregisterLayout(*this);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().children())
        if (child->activeInHierarchy() && !child->destroyPending() &&
            !LayoutUtility::IgnoresLayout(child->transform()))
            out.push_back(&child->transform());
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_ChildAlignment) : VerticalFractionFromTop(m_ChildAlignment);
}

// In a width of 300 with padding 10 and 10, content of 200 leaves 80; centred, it starts at 10 +
// 40 = 50. Content that is too large makes the surplus negative and, when centred, overflows both
// sides.
float LayoutGroup::GetStartOffset(int axis, float required) const {
    float withPadding = required + (axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    Vector2 size = transform().rect().size();
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - withPadding;
    return (axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 size = child.sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child.sizeDelta();
    Vector2 ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        sd.y = size;
        // Anchored y grows upwards while pos grows downwards: pos 10, size 40 and pivot 0.5 give
        // -30.
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

} // namespace Engine
