/*
 * Works on the change in x since the previous update, so a steady tilt counts as 0.
 */
#include "framework/input/InputPhoneVibrate.h"

#include "engine/input/InputDevices.h"

void InputPhoneVibrate::Update() {
    float x = Engine::InputDevices::acceleration().x;
    currentDistance = x - old_x;
    old_x = new_x = x;
    if (currentDistance > distance) OnPhoneVibrate.Invoke();
}
