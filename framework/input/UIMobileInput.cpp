/*
 * Copies the stick's and the button's state into its own fields on each update, for readers that
 * come through Instance.
 */
#include "framework/input/UIMobileInput.h"

#include "framework/input/OnScreenButton.h"
#include "framework/input/OnScreenJoystick.h"

void UIMobileInput::Awake() {
    Instance = this;
}

void UIMobileInput::Update() {
    if (joystick) {
        m_IsMoving = joystick->isDragging;
        // Written only during a drag, so after a release it keeps the last direction and IsMoving
        // tells whether it is current.
        if (m_IsMoving) MoveDirection = joystick->value;
    }
    m_IsAccelerate = accelButton && accelButton->isHeld;
}

void UIMobileInput::OnDisable() {
    MoveDirection = {};
    m_IsMoving = false;
}

void UIMobileInput::OnDestroy() {
    // A newer object may have replaced this one in Instance and must stay published.
    if (Instance == this) Instance = nullptr;
}

bool UIMobileInput::IsMobile() {
#if defined(__ANDROID__) || defined(__IPHONEOS__) ||                                                         \
    (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}
