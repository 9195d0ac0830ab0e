#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Jitters its object's local position for shakeTime seconds, around where it was (or,
// in moving mode, around wherever it is each frame), optionally dying down.
class BhvShake : public Engine::Behaviour {
public:
    bool moveingMode = false; // shake around the current position, and stay where it ends
    bool decayMode = false;   // the amplitude shrinks every frame
    float damping = 0.01f;
    float shakeTime = 0.5f;
    Engine::Vector3 intensity{0.05f, 0.05f, 0.05f};

    void Awake() override;
    void Update() override;
    double NextChangeIn() const override { return isShaking ? 0 : kNever; }

    // Every shake lasts shakeTime; the time argument is not used.
    void Shake(float time, float intensityScale);
    void OnEventShake() { Shake(0.5f, 1); }
    bool isShakingNow() const { return isShaking; }

private:
    void End();

    Engine::Vector3 _intensity;
    Engine::Vector3 _originPos;
    bool isShaking = false;
    float _timer = 0.5f;
};

} // namespace NoxUtils
