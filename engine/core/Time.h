#pragma once

namespace Engine {

// Frame time, given by the loop at one point. Headless runs step it by fixed amounts.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeAsDouble();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // The real seconds that `gameSeconds` of the scaled clock take; infinity while it stands.
    static double RealSecondsFor(double gameSeconds);
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    int frameCount = 0;
    float timeScale = 1;
};

} // namespace Engine
