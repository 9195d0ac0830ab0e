#pragma once
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

enum class PointerAction { Down, Move, Up };

// A pointer change in canvas units (origin at the centre, y up).
struct PointerSample {
    PointerAction action;
    Vector2 position;
    int pointerId = 0;  // 0 is the mouse or the first finger
};

// Touches and the mouse. The platform layer (the window, the automation runner, a test)
// queues pointer changes; the event system takes them at the start of the next frame.
class Input {
public:
    static void QueuePointer(PointerAction action, Vector2 canvasPosition, int pointerId = 0);
    // Takes everything queued so far, oldest first.
    static std::vector<PointerSample> TakeQueued();

    // Fingers down now (the mouse counts as one while pressed).
    static int touchCount();
    static Vector2 pointerPosition();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Kept by the event system as it applies the samples.
    static void SetPointerState(int pointerId, bool down, Vector2 position);
    static void Reset();
};

} // namespace Engine
