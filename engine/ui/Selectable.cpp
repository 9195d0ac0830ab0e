/*
 * Derives one visual state from the interactable flag, the canvas groups and the two pointer
 * flags, and tints the target graphic to match. Pointer events, enabling and the per-frame update
 * all pass through EvaluateAndTransition, which calls the virtual DoStateTransition when the state
 * differs from m_State or an instant repaint is asked for. Disabling skips the evaluation and goes
 * straight to Normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
}

void Selectable::SetInteractable(bool value) {
    if (m_Interactable == value) return;
    m_Interactable = value;
    // Forget the press, or a control switched back on with the pointer still inside would come up
    // Pressed.
    if (!value) m_PointerDown = false;
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::Evaluate() const {
    // The order is the priority: Disabled hides a press, and a press hides the highlight. A held
    // pointer that slides off shows Normal, and Pressed again if it returns, because m_PointerDown
    // lasts until the release.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState next = Evaluate();
    // An instant call repaints even in an unchanged state, which OnEnable relies on to apply the
    // current tint.
    if (next == m_State && !instant) return;
    m_State = next;
    DoStateTransition(next, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (m_Transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = state == SelectionState::Pressed       ? m_Colors.pressedColor
              : state == SelectionState::Highlighted ? m_Colors.highlightedColor
              : state == SelectionState::Disabled    ? m_Colors.disabledColor
                                                     : m_Colors.normalColor;
    g->CrossFadeColor(c * m_Colors.colorMultiplier, instant ? 0 : m_Colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    m_PointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not tested here, so a release still ends the press if the control was
    // blocked in between.
    if (e.button != PointerEventData::InputButton::Left) return;
    m_PointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_PointerDown = false;
    m_PointerInside = false;
    m_State = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

// Canvas groups above may change at any time; a cheap check each frame keeps up.
void Selectable::Update() {
    EvaluateAndTransition(false);
}

void Selectable::OnCloned(const CloneMap& map) {
    m_TargetGraphic.Remap(map);
    // A copy made during a press starts with no pointer on it.
    m_PointerDown = false;
    m_PointerInside = false;
}

} // namespace Engine
