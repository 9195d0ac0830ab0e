/*
 * Plays a window's entering and leaving motions through an animator on the same object, and does
 * nothing for them when there is none.
 */
#include "framework/ui/UIBase.h"

#include "engine/core/GameObject.h"
#include "framework/ui/IUIPopAnimator.h"

namespace NoxUtils {

void UIBase::Close() {
    AnimateExit();
}

void UIBase::AnimateEnter() {
    if (auto* animator = GetComponent<IUIPopAnimator>()) animator->OnPlayAnimationIn();
}

void UIBase::AnimateExit() {
    if (auto* animator = GetComponent<IUIPopAnimator>()) animator->OnPlayAnimationOut();
}

void UIBase::Init() {
    // Redrawn first, so the entering motion starts with current contents.
    Refresh();
    AnimateEnter();
}

} // namespace NoxUtils
