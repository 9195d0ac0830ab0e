#include "engine/input/Input.h"

#include <algorithm>
#include <mutex>

namespace Engine {

namespace {

struct PointerState {
    int id;
    bool down;
    Vector2 position;
};

struct InputState {
    std::mutex mutex; // the queue may be filled from another thread than the one taking it
    std::vector<PointerSample> queue;
    std::vector<PointerState> pointers; // in the order they were first seen
    int lastChanged = -1;               // id of the pointer whose state changed last
    bool multiTouch = true;
};

InputState& State() {
    static InputState state;
    return state;
}

} // namespace

void Input::QueuePointer(PointerAction action, Vector2 canvasPosition, int pointerId) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({action, canvasPosition, pointerId});
}

std::vector<PointerSample> Input::TakeQueued() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<PointerSample> taken;
    taken.swap(s.queue);
    return taken;
}

int Input::touchCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(
        std::count_if(s.pointers.begin(), s.pointers.end(), [](auto& p) { return p.down; }));
}

Vector2 Input::pointerPosition() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The first finger (or the mouse) when it is known, else whichever pointer moved last.
    for (auto& p : s.pointers)
        if (p.id == 0) return p.position;
    for (auto& p : s.pointers)
        if (p.id == s.lastChanged) return p.position;
    return {};
}

bool Input::multiTouchEnabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.multiTouch = enabled;
}

void Input::SetPointerState(int pointerId, bool down, Vector2 position) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lastChanged = pointerId;
    for (auto& p : s.pointers)
        if (p.id == pointerId) {
            p.down = down;
            p.position = position;
            return;
        }
    s.pointers.push_back({pointerId, down, position});
}

void Input::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    s.pointers.clear();
    s.lastChanged = -1;
    s.multiTouch = true;
}

} // namespace Engine
