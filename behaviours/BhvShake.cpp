/*
 * Adds a fresh random offset on each axis every frame until the timer or the decay ends the shake.
 * Shake arms the state that Update consumes, and End puts the object back.
 */
#include "behaviours/BhvShake.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

void BhvShake::Awake() {
    _originPos = transform().localPosition();
    _intensity = intensity;
}

void BhvShake::Shake(float, float intensityScale) {
    // A shake restarted midway keeps the old origin; the current position is already jittered and
    // would become the resting place.
    if (!isShaking) _originPos = transform().localPosition();
    _timer = shakeTime;
    _intensity = intensity * intensityScale;
    isShaking = true;
}

void BhvShake::End() {
    isShaking = false;
    if (!moveingMode) transform().SetLocalPosition(_originPos);
}

void BhvShake::Update() {
    if (!isShaking) return;
    const float dt = Engine::Time::deltaTime();
    _timer -= dt;
    if (_timer <= 0) {
        End();
        return;
    }
    const float r1 = MyRandom::Range(-1.f, 1.f), r2 = MyRandom::Range(-1.f, 1.f),
                r3 = MyRandom::Range(-1.f, 1.f);
    // Copied before the decay, so this frame still uses the undiminished amplitude.
    const Engine::Vector3 amp = _intensity;
    if (decayMode) {
        // With damping 0.01 and a frame of 1/60 s, a component loses 1%; at 0.01 or below it drops
        // to 0.
        auto decay = [&](float& c) { c = c > 0.01f ? c - dt * c * damping * 60 : 0; };
        decay(_intensity.x);
        decay(_intensity.y);
        decay(_intensity.z);
        if (_intensity.x < 0.01f && _intensity.y < 0.01f && _intensity.z < 0.01f) {
            End();
            return;
        }
    }
    const Engine::Vector3 base = moveingMode ? transform().localPosition() : _originPos;
    transform().SetLocalPosition(base + Engine::Vector3{r1 * amp.x, r2 * amp.y, r3 * amp.z});
}

} // namespace NoxUtils
