#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace NoxUtils {

// The shapes of a periodic wave, each from -1 to 1 over one cycle. Read from templates, so
// a value outside the named ones is possible: it gives 0.
enum class Wave : int32_t {
    sine = 0,
    triangle = 1,        // 0 → 1 → −1 → 0, in step with the sine
    sawtooth = 2,        // rises from −1 to 1
    reverseSawtooth = 3, // falls from 1 to −1
    square = 4,          // −1 for the first half-cycle, 1 for the second
};

// Drives one property of its object with a wave: every frame the phase moves on by the
// frame's share of `period`, the wave is read there, scaled by the amplitude, and handed to
// the subclass, which applies it.
class SineBase : public Engine::Behaviour {
public:
    static constexpr float _2pi = 6.2831855f;
    static constexpr float _pi_2 = 1.5707964f;
    static constexpr float _3pi_2 = 4.712389f;

    Wave wave = Wave::sine;
    float period = 4;             // seconds of one cycle; 0 holds the phase at 0
    float periodRandom = 0;       // declared for templates; not read
    float periodOffset = 0;       // seconds into the cycle at Init
    float periodOffsetRandom = 0; // up to this many more seconds, drawn at Init
    float magnitudeRandom = 0;    // up to this much more amplitude, drawn with the amplitude
    float value = 0;              // the last output: wave × amplitude

    float magnitude() const { return _magnitude; }
    // Also draws the effective amplitude anew.
    void SetMagnitude(float v);

    // Sets the phase from the offsets and draws the amplitude; runs when the component is created.
    void Init();
    float GetValue() const { return value; }
    // Jumps to phase `x` in cycles and applies it at once.
    void setPase(float x);

    void Update() override;
    // Every frame, unless the wave is held (no period) or flat.
    double NextChangeIn() const override { return period == 0 || mag == 0 ? kNever : 0; }

    // The wave at phase `x` radians.
    static float WaveFunc(Wave wave, float x);

protected:
    virtual void AfterInit() = 0;
    virtual void UpdateFromPhase(float value) = 0;

    float _magnitude = 1;
    float i = 0;   // the phase in radians, in [0, 2π)
    float mag = 1; // the effective amplitude
    float initialValue = 0, initialValue2 = 0;
    float lastKnownValue = 0, lastKnownValue2 = 0;

private:
    void Evaluate();
};

} // namespace NoxUtils
