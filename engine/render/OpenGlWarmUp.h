#pragma once
#include <memory>

namespace Engine {

// Loading the system's OpenGL driver (its libraries, their relocations, the driver's first set-up
// and first compiled drawing) costs a window that draws with OpenGL tens of milliseconds before
// its first frame. The warm-up does that part on a thread of its own, with a display connection of
// its own, from the start of the run, while SDL starts and the first scene is built: SDL's own
// set-up of the window then finds the libraries loaded and much of the driver's code in memory.
// It does nothing where SDL would not draw through GLX on X11 (no X display, another video driver,
// render driver or OpenGL library asked for), and fails quietly where there is no OpenGL.
class OpenGlWarmUp {
public:
    OpenGlWarmUp();
    // Lets go of the connection and waits for the thread.
    ~OpenGlWarmUp();
    OpenGlWarmUp(const OpenGlWarmUp&) = delete;
    OpenGlWarmUp& operator=(const OpenGlWarmUp&) = delete;

    // Starts the thread when a window drawn through GLX is coming; false where that does not
    // apply. Call it once nothing changes the environment any more (the thread reads it), before
    // SDL makes the window. Once.
    bool Start();
    // The window's renderer is made, or could not be: the thread lets go of its connection (the
    // libraries stay loaded). Does not wait for it.
    void Finish();

    // The run's own, which the GPU window finishes once it is made.
    static OpenGlWarmUp& Process();

    // Whether SDL's first accelerated render driver is its OpenGL one.
    static bool OpenGlRendererFirst();

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace Engine
