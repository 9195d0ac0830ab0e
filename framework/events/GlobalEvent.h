#pragma once
#include "framework/events/EventTarget.h"

#include <string>

namespace NoxEvents {

// The app-wide events: one shared EventTarget, made on first use. Listen with a GlobalDelegate of
// 0 to 5 arguments (taken by value); dispatch with the event name and arguments of those types.
class GlobalEvent {
public:
    template <class... Args>
    static void Addlistener(const std::string& eventType, const GlobalDelegate<Args...>& callback) {
        Target().Listen(eventType, callback);
    }
    template <class... Args>
    static void Removelistener(const std::string& eventType, const GlobalDelegate<Args...>& callback) {
        Target().Remove(eventType, callback);
    }
    template <class... Args>
    static void Dispatcher(const std::string& eventType, Args&&... args) {
        static_assert(sizeof...(Args) <= 5, "a global event carries at most five arguments");
        Target().Dispatcher(eventType, std::forward<Args>(args)...);
    }
    static void RemoveTarget(const void* owner) { Target().RemoveTarget(owner); }
    static void RemoveAll() { Target().RemoveAll(); }
    // Forgets every event and the shared target; the next use makes a new one.
    static void Dispose();

    static EventTarget& Target();

private:
    static std::unique_ptr<EventTarget>& Shared();
};

} // namespace NoxEvents
