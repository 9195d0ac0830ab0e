#pragma once
#include "widgets/UIBaseTab.h"

namespace NoxUtils {

// The row of page dots of a paged view: a tab per dot, the chosen one white and the others
// faded, with a punch when one is chosen.
class UIPageHandle : public UIBaseTab {
public:
    // Shows `pageMax` dots, copying the first dot when there are too few, then shows tab
    // curIndex and binds the dots.
    void Init(int page, int pageMax);
    using UIBaseTab::Init;

protected:
    void UpdateTabState(Engine::GameObject& obj, bool isSelected) override;
    void OnButtonDown(int index) override;
};

} // namespace NoxUtils
