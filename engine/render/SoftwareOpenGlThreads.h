#pragma once

namespace Engine {

// Where there is no GPU, Mesa draws OpenGL on the CPU, by default with a drawing thread per core.
// Each time it draws, every one of those threads is woken and waited for, however little there is
// to draw, and most of the window's frames change a few hundred pixels: on a machine with 16
// cores, the idle window spent more CPU waking threads than drawing. The thread count Mesa takes
// from LP_NUM_THREADS when it starts is therefore set from the window's size: enough threads for
// a frame drawn whole to stay well within a frame's time (about one per 300 000 pixels; two for a
// 540 x 960 window), no more than there are cores. Only Mesa's CPU drawing reads the variable;
// a value the user set stays, and processes started from the game see it too.
class SoftwareOpenGlThreads {
public:
    // The drawing threads for a window of width x height pixels on a machine with `cores`.
    static int For(int width, int height, int cores);

    // Sets LP_NUM_THREADS for the window unless it is set already; the count set, or 0. Call it
    // before other threads run (it changes the environment) and before OpenGL is loaded.
    static int SetDefault(int width, int height);
};

} // namespace Engine
