#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

// Settings for a whole subtree: its alpha multiplies down the tree, and it can stop the
// pointer (blocksRaycasts off lets presses through to what lies below) or make its
// buttons and toggles ignore presses (interactable off; they still catch the pointer).
// A group that ignores parent groups starts afresh from its own settings.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // Whether the groups at and above `object` let its selectables react.
    static bool AllowsInteraction(const class GameObject& object);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine
