/*
 * Holds the state of mouse buttons, wheel and accelerometer in one shared DeviceState. Setters
 * write it, getters read it, and a runtime service clears the per-frame part at the end of each
 * frame. The setters for buttons and the wheel ask for that service themselves, so no separate
 * set-up call is needed.
 */
#include "engine/input/InputDevices.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
struct DeviceState {
    bool held[3] = {};
    bool down[3] = {};
    float scroll = 0;
    Vector3 acceleration;
};
DeviceState& State() {
    static DeviceState state;
    return state;
}
bool Valid(int button) {
    return button >= 0 && button < 3;
}

// Ends each frame's presses and wheel movement.
class InputDevicesService : public RuntimeService {
public:
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::EndOfFrame) InputDevices::EndFrame();
    }
};
void EnsureService() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Service<InputDevicesService>();
}
} // namespace

bool InputDevices::GetMouseButton(int button) {
    if (!Valid(button)) return false;
    if (button == Primary && Input::touchCount() > 0) return true;
    return State().held[button];
}

bool InputDevices::GetMouseButtonDown(int button) {
    return Valid(button) && State().down[button];
}

float InputDevices::GetAxis(std::string_view name) {
    return name == "Mouse ScrollWheel" ? State().scroll : 0;
}

Vector3 InputDevices::acceleration() {
    return State().acceleration;
}

void InputDevices::SetMouseButton(int button, bool down) {
    if (!Valid(button)) return;
    EnsureService();
    auto& s = State();
    // Only the change from released to held counts as a press, so repeated reports do not add one.
    // A press and release within one frame still leaves down set.
    if (down && !s.held[button]) s.down[button] = true;
    s.held[button] = down;
}

void InputDevices::AddScroll(float notches) {
    EnsureService();
    // Adds up within the frame: 2 notches up and 1 down give 0.1.
    State().scroll += notches * 0.1f;
}

void InputDevices::SetAcceleration(Vector3 g) {
    State().acceleration = g;
}

void InputDevices::EndFrame() {
    auto& s = State();
    for (bool& d : s.down) d = false;
    s.scroll = 0;
}

void InputDevices::Reset() {
    State() = DeviceState{};
}

} // namespace Engine
