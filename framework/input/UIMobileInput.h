#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class OnScreenButton;
class OnScreenJoystick;

// Publishes an on-screen stick and action button as state anyone can read through Instance: whether
// the stick is moving and where it points, and whether the button is held. The template wires both.
class UIMobileInput : public Engine::Behaviour {
public:
    static inline UIMobileInput* Instance = nullptr; // the last one made

    bool autoLockInRange = true; // kept for templates; not read
    Engine::Vector2 MoveDirection;
    Engine::Ref<OnScreenButton> accelButton;
    Engine::Ref<OnScreenJoystick> joystick;

    bool IsAccelerate() const { return m_IsAccelerate; }
    bool IsMoving() const { return m_IsMoving; }
    // Whether the app runs on a phone or tablet.
    static bool IsMobile();

    void Awake() override;
    void Update() override;
    // Follows the joystick and the button, which move with input.
    double NextChangeIn() const override { return kNever; }
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_IsAccelerate = false;
    bool m_IsMoving = false;
};
