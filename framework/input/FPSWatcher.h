#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <string>

// Measures the frame rate over intervals of real time and shows it in the top-left corner:
// "FPS:" and the rate with two decimals, green above 50, yellow above 40, red otherwise.
class FPSWatcher : public Engine::Behaviour {
public:
    static inline float f_Fps = 0; // the last measured rate
    float f_UpdateInterval = 0.5f; // seconds of real time per measurement
    float f_LastInterval = 0;
    int i_Frames = 0;
    // Kept for templates that set them; the engine's loop paces itself (at most 60 frames a second
    // in a window, fixed steps headless), so no target rate is applied.
    bool SetTargetFrameRate = false;
    int targetFrameRate = 60;

    void Awake() override;
    void Update() override;
    void LateUpdate() override; // draws the readout
    // The end of the measuring interval, when the readout changes; it counts the frames that
    // run, never asking for more.
    double NextChangeIn() const override;

    static std::string ReadoutText(float fps);
    static Engine::Color ReadoutColor(float fps);
};
