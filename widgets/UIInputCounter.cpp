/*
 * Funnels button presses and typed text, clamped to [min, max], into SetCounter, which takes a
 * number as given and stores, shows and announces it when it differs.
 */
#include "widgets/UIInputCounter.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace NoxUtils {

void UIInputCounter::Awake() {
    Engine::Ref<UIInputCounter> self = this;
    if (buttonLeft)
        m_leftToken = buttonLeft->onClick().Add([self] {
            if (self) self->SubCount();
        });
    if (buttonRight)
        m_rightToken = buttonRight->onClick().Add([self] {
            if (self) self->AddCount();
        });
    Show();
}

void UIInputCounter::OnDestroy() {
    if (buttonLeft && m_leftToken) buttonLeft->onClick().Remove(m_leftToken);
    if (buttonRight && m_rightToken) buttonRight->onClick().Remove(m_rightToken);
}

void UIInputCounter::OnCloned(const Engine::CloneMap& map) {
    numberField.Remap(map);
    buttonLeft.Remap(map);
    buttonRight.Remap(map);
    // The tokens belong to listeners the original added; kept here, they would make this copy's
    // OnDestroy remove by numbers it never got.
    m_leftToken = m_rightToken = 0;
}

void UIInputCounter::Show() {
    if (numberField) numberField->SetText(std::to_string(_counter));
}

void UIInputCounter::SetCounter(int value) {
    if (value == _counter) return;
    _counter = value;
    Show();
    onCounterChange.Invoke(value);
}

void UIInputCounter::AddCount() {
    // At a max of 9999 the clamp gives 9999 again, so SetCounter returns early and no event goes
    // out.
    SetCounter(Engine::Mathf::Clamp(_counter + 1, min, max));
}

void UIInputCounter::SubCount() {
    SetCounter(Engine::Mathf::Clamp(_counter - 1, min, max));
}

void UIInputCounter::OnEditCounter(const std::string& text) {
    int value = 0;
    if (!Engine::TryParseInt(text, value)) value = 0;
    SetCounter(Engine::Mathf::Clamp(value, min, max));
    // Needed even when nothing changed: typing 12000 at 9999 clamps to 9999, and SetCounter
    // returns before its own Show.
    Show(); // the field shows the kept number, not what was typed
}

} // namespace NoxUtils
