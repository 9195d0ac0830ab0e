#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

// Makes its toggles exclusive: at most one is on, and, unless switching off is allowed,
// exactly one once the group has started.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const; // those that are on, in registration order
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // One toggle on when switching off is not allowed, and never more than one.
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }
    void OnCloned(const CloneMap&) override { m_Toggles.clear(); }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

} // namespace Engine
