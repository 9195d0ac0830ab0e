#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>

namespace Engine {

// Immediate-mode drawing for diagnostics: a label asked for during a frame is drawn in that
// frame's picture, above every canvas, and disappears at the end of the first frame that does not
// ask for it again. Rectangles are in canvas units measured from the top-left corner of the
// canvas area (x right, y down). Labels take no pointer input. Main thread only.
class ImmediateGui {
public:
    static void Label(Rect screenRect, const std::string& text, int fontSize, Color color);
    // Labels shown now (for tests and tools).
    static int VisibleLabels();
};

} // namespace Engine
