/*
 * Answers time queries from the current runtime's TimeState, or from one shared idle state when
 * there is no runtime. Each call looks the state up afresh, so nothing here outlives a runtime.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <limits>

namespace Engine {

namespace {
TimeState& State() {
    static TimeState idle; // read when no runtime exists (plain unit tests)
    auto* rt = Runtime::TryCurrent();
    return rt ? rt->time() : idle;
}
} // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
double Time::timeAsDouble() {
    return State().time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
double Time::realtimeAsDouble() {
    return State().realtime;
}
int Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so the scaled clock can stand but not run backwards.
    State().timeScale = scale < 0 ? 0 : scale;
}
// Divides by the scale: 3 game seconds at scale 0.5 take 6 real ones. Nothing to wait for gives 0,
// even at scale 0.
double Time::RealSecondsFor(double gameSeconds) {
    const double scale = State().timeScale;
    if (gameSeconds <= 0) return 0;
    return scale > 0 ? gameSeconds / scale : std::numeric_limits<double>::infinity();
}

} // namespace Engine
