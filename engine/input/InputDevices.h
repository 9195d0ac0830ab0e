#pragma once
#include "engine/math/Vector.h"

#include <string_view>

namespace Engine {

// The mouse buttons, the scroll wheel and the accelerometer, beyond the pointers of Input. The
// platform layer (the window, a test) reports changes between frames; "went down" and the wheel's
// movement count for the next frame and are forgotten at its end. Main thread only.
class InputDevices {
public:
    enum Button { Primary = 0, Secondary = 1, Middle = 2 };

    // Held now. The primary button also reads as held while pointer 0 is down.
    static bool GetMouseButton(int button);
    // Went down since the previous frame ended.
    static bool GetMouseButtonDown(int button);
    // "Mouse ScrollWheel": the wheel's movement this frame, 0.1 per notch (up is positive); 0 for
    // other names.
    static float GetAxis(std::string_view name);
    // The device's acceleration in g (0 where there is no sensor).
    static Vector3 acceleration();

    static void SetMouseButton(int button, bool down);
    static void AddScroll(float notches);
    static void SetAcceleration(Vector3 g);
    // Forgets this frame's presses and wheel movement (at the end of every frame).
    static void EndFrame();
    static void Reset();
};

} // namespace Engine
