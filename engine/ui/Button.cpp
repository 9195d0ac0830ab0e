/*
 * Turns left clicks and submit events into one onClick call, provided the button is enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

} // namespace Engine
