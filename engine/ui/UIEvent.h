#pragma once
#include "engine/core/Event.h"

namespace Engine {

// The listener list of a UI component (a button's clicks, a toggle's changes). Listeners
// are added at run time and capture the objects they were added for, so a copy of the
// component starts with none, and assigning one list to another keeps the target's own.
template <class... Args>
class UIEvent : public Event<Args...> {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) : Event<Args...>() {}
    UIEvent& operator=(const UIEvent&) { return *this; }
};

} // namespace Engine
