#pragma once

namespace Engine {

// The size in pixels of the picture the game is drawn into: the window's, or the offscreen
// frame's. The host sets it before the first scene loads; until then it is the canvas's
// reference size, 1080 × 1920.
class Screen {
public:
    static int width();
    static int height();
    // Sizes of 0 or less are ignored.
    static void SetSize(int width, int height);
};

} // namespace Engine
