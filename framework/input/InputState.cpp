/*
 * Turns a raw on/off input into one-tick edges and two timed windows, by comparing each tick's
 * input with the previous one.
 */
#include "framework/input/InputState.h"

#include "engine/core/Time.h"

namespace NoxUtils {

InputState::InputState(float delayTime, float extendTime)
    : delayDuration(delayTime), extendDuration(extendTime) {}

void InputState::Tick(bool input, float dt) {
    if (dt == -1) dt = Engine::Time::deltaTime();
    // Both timers advance before an edge starts one, so a window opened on this tick is not
    // charged this tick's dt.
    extendTimer.Tick(dt);
    delayTimer.Tick(dt);
    curState = input;
    IsPressing = input;
    OnPressed = OnReleased = IsExtending = IsDelaying = false;
    if (input != lastState) {
        if (input) {
            OnPressed = true;
            StartTimer(delayTimer, delayDuration);
        } else {
            OnReleased = true;
            StartTimer(extendTimer, extendDuration);
        }
    }
    lastState = curState;
    IsExtending = extendTimer.IsRunning();
    IsDelaying = delayTimer.IsRunning();
}

} // namespace NoxUtils
