#pragma once
// Frames paced the way the window loop paces them, for tests of what asks for frames.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace TestSupport {

// Steps `runtime` for `seconds` as the window loop would: a frame of 1/60 s while something
// changes every frame, else one frame after waiting out Runtime::NextChangeIn in whole
// milliseconds, at most `maxWait` (the window's idle wake is a second; a test of the reported
// time itself waits longer, so that the idle wakes do not bring the frames it should ask
// for). Calls `onFrame` after every frame and returns how many frames ran.
inline int StepLikeTheWindow(Engine::Runtime& runtime, double seconds,
                             const std::function<void()>& onFrame = {}, double maxWait = 1.0) {
    constexpr double kFrame = 1 / 60.0;
    double t = 0;
    int frames = 0;
    while (t < seconds - 1e-9) {
        const double due = runtime.NextChangeIn();
        const double wait = due < kFrame ? kFrame : std::min(maxWait, std::ceil(due * 1000) / 1000);
        const double dt = std::min(seconds - t, wait);
        runtime.Step(static_cast<float>(dt));
        t += dt;
        ++frames;
        if (onFrame) onFrame();
    }
    return frames;
}

} // namespace TestSupport
