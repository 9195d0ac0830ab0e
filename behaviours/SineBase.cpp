/*
 * Update and setPase each set the phase i, then share Evaluate, which scales the wave by mag and
 * passes it to the subclass. Init only prepares i and mag. Nothing reaches the subclass's
 * UpdateFromPhase until one of those two runs.
 */
#include "behaviours/SineBase.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

void SineBase::SetMagnitude(float v) {
    _magnitude = v;
    // Drawn from v, not from the old mag, so repeated calls don't accumulate.
    mag = v + MyRandom::Range(0.f, 1.f) * magnitudeRandom;
}

void SineBase::Init() {
    if (period != 0) {
        i = _2pi * periodOffset / period + MyRandom::Range(0.f, 1.f) * periodOffsetRandom / period * _2pi;
    } else {
        i = 0;
    }
    mag = _magnitude + MyRandom::Range(0.f, 1.f) * magnitudeRandom;
    initialValue = 0;
    initialValue2 = 0;
    // Last, so that a subclass can replace the values set above.
    AfterInit();
}

void SineBase::setPase(float x) {
    // 1.25 cycles leaves π/2, the same as 0.25.
    i = std::fmod(x * _2pi, _2pi);
    Evaluate();
}

void SineBase::Update() {
    const float dt = Engine::Time::deltaTime();
    if (dt == 0) return;
    i = period != 0 ? std::fmod(i + dt / period * _2pi, _2pi) : 0;
    Evaluate();
}

void SineBase::Evaluate() {
    value = WaveFunc(wave, i) * mag;
    UpdateFromPhase(value);
}

float SineBase::WaveFunc(Wave wave, float x) {
    x = std::fmod(x, _2pi);
    switch (wave) {
    case Wave::sine:
        return std::sin(x);
    case Wave::triangle:
        if (x <= _pi_2) return x / _pi_2;
        // Falls through 0 at π to −1 at 3π/2.
        if (x <= _3pi_2) return 1 - (x - _pi_2) * 2 / std::numbers::pi_v<float>;
        return (x - _3pi_2) / _pi_2 - 1;
    case Wave::sawtooth:
        return 2 * x / _2pi - 1;
    case Wave::reverseSawtooth:
        return 1 - 2 * x / _2pi;
    case Wave::square:
        return x < std::numbers::pi_v<float> ? -1.f : 1.f;
    default:
        return 0;
    }
}

} // namespace NoxUtils
