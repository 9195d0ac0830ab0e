/*
 * Measures the average frame rate over successive intervals and draws it on screen. Update counts
 * frames and, once an interval has passed, divides the count by the time really elapsed: 30 frames
 * in 0.5 seconds give 60.
 */
#include "framework/input/FPSWatcher.h"

#include "engine/core/Time.h"
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include <fmt/format.h>

void FPSWatcher::Awake() {
    f_LastInterval = Engine::Time::realtimeSinceStartup();
    i_Frames = 0;
}

void FPSWatcher::Update() {
    ++i_Frames;
    float now = Engine::Time::realtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

double FPSWatcher::NextChangeIn() const {
    // Zero once the interval is over, never negative.
    return std::max(0.0, static_cast<double>(f_LastInterval + f_UpdateInterval) -
                             Engine::Time::realtimeAsDouble());
}

void FPSWatcher::LateUpdate() {
    // Immediate-mode text lasts one frame, so it is issued again each time.
    Engine::ImmediateGui::Label({10, 10, 100, 30}, ReadoutText(f_Fps), 40, ReadoutColor(f_Fps));
}

std::string FPSWatcher::ReadoutText(float fps) {
    return fmt::format("FPS:{:.2f}", fps);
}

Engine::Color FPSWatcher::ReadoutColor(float fps) {
    // The bounds are exclusive: exactly 50 is yellow and exactly 40 is red.
    if (fps > 50) return {0, 1, 0};
    if (fps > 40) return {1, 1, 0};
    return {1, 0, 0};
}
