#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

// Settings of how the pointer reaches the graphics of the canvas on its object. A canvas
// without one is reached with the defaults; a canvas whose raycaster is disabled is not
// reached at all (its graphics let the pointer through).
class GraphicRaycaster : public Behaviour {
public:
    // Graphics turned to face away (rotated half a turn about x or y) are skipped.
    bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }

private:
    bool m_IgnoreReversedGraphics = true;
};

} // namespace Engine
