/*
 * Steps a switch through its saved states: a click advances the index, SetIndex applies that state
 * to the handle and mark, and then the listeners are told, so they already read the new index.
 */
#include "widgets/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "widgets/IUIIndex.h"

namespace NoxUtils {

void UIToggle::SetIndex(int value) {
    value = ClampIndex(value, static_cast<int>(handleStates.size()));
    if (value >= 0) {
        const HandleState& state = handleStates[value];
        if (handle) {
            handle->transform().SetLocalPosition(state.position);
            handle->SetSprite(state.sprite);
        }
        if (mark) mark->gameObject().SetActive(value > 0);
    }
    _index = value;
}

void UIToggle::SaveHandleState() {
    if (!handle) return;
    handleStates.push_back({Engine::Color::clear(), handle->sprite(), handle->transform().localPosition()});
}

void UIToggle::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    const int count = static_cast<int>(handleStates.size());
    // With three states, index 2 goes to (2 + 1) % 3 = 0. The count test avoids a modulo by zero
    // when no states are saved.
    SetIndex(count > 0 ? (_index + 1) % count : 0);
    m_OnEventToggle.Invoke();
    if (onToggle) onToggle(_index);
}

void UIToggle::OnCloned(const Engine::CloneMap& map) {
    background.Remap(map);
    mark.Remap(map);
    handle.Remap(map);
}

} // namespace NoxUtils
