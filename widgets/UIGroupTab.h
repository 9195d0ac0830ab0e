#pragma once
#include <functional>

#include "widgets/UIBaseTab.h"

namespace NoxUtils {

// Tabs whose look is left to a callback: each tab is handed to onRefreshCell with whether it
// is the chosen one. It sets itself up at its first frame.
class UIGroupTab : public UIBaseTab {
public:
    std::function<void(Engine::GameObject&, bool)> onRefreshCell;

    void Start() override { Init(); }
    // Makes every button below it, inactive ones included, interactable or not.
    void SetInteractable(bool interactable);

protected:
    void UpdateTabState(Engine::GameObject& obj, bool isSelected) override;
};

} // namespace NoxUtils
