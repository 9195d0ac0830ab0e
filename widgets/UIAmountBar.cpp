/*
 * Keeps two clamped counts and passes their changes on to two child switchers: the maximum drives
 * the row of slots and the bar's width, the current count drives the filled slots. Set the maximum
 * first, because it is the upper limit for the current count.
 */
#include "widgets/UIAmountBar.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "widgets/UISwitchChild.h"

namespace NoxUtils {

void UIAmountBar::OnCloned(const Engine::CloneMap& map) {
    amountSwitchChild.Remap(map);
    indexSwitchChild.Remap(map);
}

void UIAmountBar::SetMaxCount(int value) {
    value = Engine::Mathf::Clamp(value, 0, maxCountLimit);
    if (value == _maxCount) return;
    _maxCount = value;
    if (amountSwitchChild) amountSwitchChild->SetIndex(value);
    Engine::RectTransform& t = transform();
    // With the default widths, 3 slots give 100 + 40 * 3 = 220; the height is kept.
    t.SetSizeDelta({minWidth + offsetWidth * static_cast<float>(value), t.sizeDelta().y});
}

void UIAmountBar::SetCurCount(int value) {
    value = Engine::Mathf::Clamp(value, 0, _maxCount);
    if (value == _curCount) return;
    _curCount = value;
    UpdateCurCountChange(value);
}

void UIAmountBar::UpdateCurCountChange(int count) {
    if (indexSwitchChild) indexSwitchChild->SetIndex(count);
}

Engine::Vector3 UIAmountBar::GetChildPosition(int index) const {
    return amountSwitchChild ? amountSwitchChild->GetChildPosition(index) : Engine::Vector3{};
}

} // namespace NoxUtils
