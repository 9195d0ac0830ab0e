#pragma once
#include "framework/Timer.h"

namespace NoxUtils {

// Tells taps, presses and holds apart on any on/off input (a key, a button, a touch), ticked by its
// owner every frame. A press that lasts `delayDuration` seconds becomes a hold; after a hold is
// released, the hold lingers for `extendDuration` seconds.
class InputState {
public:
    bool OnPressed = false;  // the input went on this tick
    bool OnReleased = false; // the input went off this tick
    bool IsPressing = false; // the input is on
    float delayDuration;
    float extendDuration;
    bool IsExtending = false; // within extendDuration of a release
    bool IsDelaying = false;  // within delayDuration of a press

    InputState(float delayTime, float extendTime);

    // `dt` −1 takes the frame's duration.
    void Tick(bool input, float dt = -1);

    // Pressed longer than the delay, or released less than extendDuration ago.
    bool IsHolding() const { return (IsPressing && !IsDelaying) || IsExtending; }
    // How long the hold has lasted beyond the delay.
    float HoldingTime() const { return delayTimer.ElapseTime() - delayTimer.duration; }
    // Released before the delay ran out.
    bool OnTap() const { return OnReleased && IsDelaying; }
    // Released after a hold.
    bool OnHoldReleased() const { return OnReleased && !IsDelaying; }

    static void StartTimer(Timer& timer, float duration) { timer.StartTimer(duration, false); }

private:
    bool curState = false;
    bool lastState = false;
    Timer extendTimer{1, false};
    Timer delayTimer{1, false};
};

} // namespace NoxUtils
