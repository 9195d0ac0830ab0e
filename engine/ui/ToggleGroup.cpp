/*
 * Keeps the list of toggles that exclude each other and switches off the rest when one goes on.
 * Toggles register and unregister themselves, and the calls run both ways: Toggle::Set calls
 * NotifyToggleOn, which calls Set on the others. Dead references are dropped when toggles register
 * or unregister and when the state is checked.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
    for (auto& t : m_Toggles)
        if (t.Get() == &toggle) return;
    m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    auto toggles = m_Toggles; // turning one off may change the list
    for (auto& ref : toggles) {
        Toggle* t = ref.Get();
        // The others can go off even when switching off is not allowed, because this toggle
        // already counts as on.
        if (!t || t == &toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : m_Toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = m_AllowSwitchOff;
    // Lifted for the loop, otherwise Toggle::Set would put the last toggle back on.
    m_AllowSwitchOff = true;
    auto toggles = m_Toggles;
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get()) {
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    m_AllowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
        // Toggle::Set reaches the group only while both are active, so the call is made here as
        // well.
        NotifyToggleOn(*m_Toggles.front());
    }
    auto on = ActiveToggles();
    // The earliest registered stays on: with A and C on, C is turned off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

} // namespace Engine
