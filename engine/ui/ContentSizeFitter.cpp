/*
 * Sets the object's width or height to the layout system's minimum or preferred size for each
 * constrained axis, and stays registered for layout while enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void ContentSizeFitter::OnEnable() {
    UISystem::Instance().RegisterLayout(*this);
}

void ContentSizeFitter::OnDisable() {
    // Looks the service up without Instance, so a missing runtime or UI system just leaves nothing
    // to unregister.
    if (auto* rt = Runtime::TryCurrent())
        if (auto* ui = rt->FindService<UISystem>()) ui->UnregisterLayout(*this);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = m_Fit[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform& t = transform();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(t, axis)
                                          : LayoutUtility::GetPreferredSize(t, axis);
    t.SetSizeWithCurrentAnchors(axis == 0, size);
}

} // namespace Engine
