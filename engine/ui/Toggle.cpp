/*
 * Holds the on/off state of a switch and keeps it in step with its check graphic, its group and
 * its listeners. Clicks and submits go through InternalToggle to Set, which changes the state,
 * lets the group react, fades the graphic and then tells the listeners. Enabling joins the group
 * and disabling leaves its list, while the group reference itself stays.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = g;
    PlayEffect(true);
}

void Toggle::JoinGroup(ToggleGroup* group, bool keep) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(*this);
    if (keep) m_Group = group;
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on wins: the others are turned off.
        if (m_IsOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    JoinGroup(group, true);
}

void Toggle::Set(bool value, bool notify) {
    if (m_IsOn == value) return;
    // Stored before the group is asked, because AnyTogglesOn and the toggles being turned off must
    // see the new state.
    m_IsOn = value;
    ToggleGroup* g = m_Group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be all off keeps its last toggle on.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // Matters when value is false: the last toggle on goes back to true, so m_IsOn differs
            // from value and the listeners hear nothing.
            m_IsOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect(m_ToggleTransition == ToggleTransition::None);
    if (notify && m_IsOn == value) m_OnValueChanged.Invoke(m_IsOn); // not when the group kept it on
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = m_Graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(m_Group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_Graphic.Remap(map);
    m_Group.Remap(map);
}

} // namespace Engine
