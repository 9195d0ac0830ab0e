#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it, and its graphic (the check mark) shows only while
// it is on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool isOn() const { return m_IsOn; }
    // Tells the listeners when the value changes (a group that keeps its last toggle on
    // refuses the change, and nothing is told).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UIEvent<bool>& onValueChanged() { return m_OnValueChanged; }

    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g);
    ToggleTransition toggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(ToggleTransition t) { m_ToggleTransition = t; }
    ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* group, bool keep);

    bool m_IsOn = false;
    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
    Ref<Graphic> m_Graphic;
    Ref<ToggleGroup> m_Group;
    UIEvent<bool> m_OnValueChanged;
};

} // namespace Engine
