#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Graphic;

// The tints of a selectable's states; the target graphic fades to the state's colour
// times the multiplier over fadeDuration seconds (unscaled time).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// The base of the controls a finger works (buttons, toggles, sliders): whether it
// reacts, and how its target graphic shows the state it is in. The default transition
// tints the target graphic and never scales anything.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    // The graphic the transition tints; when none is set, the graphic on its own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Its own flag, and every canvas group above it lets it react.
    bool IsInteractable() const;
    // Pressed and the pointer still over it.
    bool IsPressed() const { return m_PointerDown && m_PointerInside; }
    SelectionState currentSelectionState() const { return m_State; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // At once when a canvas group above changed what state it shows; its fade is its graphic's.
    double NextChangeIn() const override { return Evaluate() != m_State ? 0 : kNever; }
    void OnCloned(const CloneMap& map) override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    SelectionState Evaluate() const;

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    SelectionState m_State = SelectionState::Normal;
};

} // namespace Engine
