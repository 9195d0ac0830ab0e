#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Raises OnPhoneVibrate when the accelerometer's x jumps by more than `distance` (in g) towards
// positive x from one frame to the next: a shake of the device.
class InputPhoneVibrate : public Engine::Behaviour {
public:
    float distance = 1;
    Engine::Event<> OnPhoneVibrate;

    void Update() override;

private:
    float old_x = 0, new_x = 0, currentDistance = 0;
};
