#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// Makes the children of its object into tabs: clicking a child chooses it, and each child is
// told whether it is the chosen one. The index equal to the number of tabs chooses none.
class UIBaseTab : public Engine::Behaviour {
public:
    Engine::UIEvent<int> onTabChange; // raised with the newly chosen index
    int curIndex = 0;

    // Shows tab curIndex, then binds the tabs' buttons.
    virtual void Init();
    // Chooses tab i (clamped to [0, number of tabs]); choosing the current one does nothing.
    void ToggleTab(int i);
    void NextTab() { ToggleTab(curIndex + 1); }
    void BackTab() { ToggleTab(curIndex - 1); }
    // Shows tab i without choosing it: curIndex stays and no event is raised.
    void ForceUpdateDisplay(int i) { ShowTab(i); }
    int TabCount() const;

protected:
    virtual void UpdateTabState(Engine::GameObject& obj, bool isSelected) = 0;
    // Called after a tab was chosen.
    virtual void OnButtonDown(int /*index*/) {}

    void ShowTab(int i);
    // Gives every tab a button (adding one when missing) whose only listener chooses it.
    void BindButtons();
};

} // namespace NoxUtils
