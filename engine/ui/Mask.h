#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

// Clips its children, in drawing and in pointer tests, to its rectangle (the axis-aligned
// bounds of it on the canvas). The graphic on its own object is drawn unless
// showMaskGraphic is off; even then it still catches the pointer.
class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }

private:
    bool m_ShowMaskGraphic = true;
};

} // namespace Engine
