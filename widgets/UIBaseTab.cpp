/*
 * Wires each child's button to ToggleTab, which stores the choice, raises onTabChange, refreshes
 * every tab and then calls OnButtonDown. Init can be repeated, since binding starts by clearing
 * each button's listeners.
 */
#include "widgets/UIBaseTab.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"

namespace NoxUtils {

int UIBaseTab::TabCount() const {
    return static_cast<int>(gameObject().childCount());
}

void UIBaseTab::Init() {
    ShowTab(curIndex);
    BindButtons();
}

void UIBaseTab::BindButtons() {
    Engine::Ref<UIBaseTab> self(this);
    for (const auto& child : gameObject().children()) {
        Engine::Button* button = child->GetComponent<Engine::Button>();
        if (!button) button = &child->AddComponent<Engine::Button>();
        button->onClick().Clear();
        Engine::Ref<Engine::GameObject> tab(child.get());
        button->onClick().Add([self, tab] {
            // The position is read at the click, so tabs reordered after binding still choose
            // correctly.
            if (self && tab) self->ToggleTab(tab->siblingIndex());
        });
    }
}

void UIBaseTab::ToggleTab(int i) {
    // With 3 tabs the range is 0 to 3, and 3 matches no child.
    i = Engine::Mathf::Clamp(i, 0, TabCount());
    if (i == curIndex) return;
    curIndex = i;
    onTabChange.Invoke(i);
    ShowTab(i);
    OnButtonDown(i);
}

void UIBaseTab::ShowTab(int i) {
    for (const auto& child : gameObject().children()) UpdateTabState(*child, child->siblingIndex() == i);
}

} // namespace NoxUtils
