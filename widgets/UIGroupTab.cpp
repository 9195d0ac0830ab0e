/*
 * Hands each tab's chosen state to a callback, doing nothing while none is set, and switches all
 * buttons below the object together.
 */
#include "widgets/UIGroupTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace NoxUtils {

void UIGroupTab::SetInteractable(bool interactable) {
    for (Engine::Button* button : gameObject().GetComponentsInChildren<Engine::Button>(true))
        button->SetInteractable(interactable);
}

void UIGroupTab::UpdateTabState(Engine::GameObject& obj, bool isSelected) {
    if (onRefreshCell) onRefreshCell(obj, isSelected);
}

} // namespace NoxUtils
