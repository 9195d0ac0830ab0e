/*
 * Owns the single event map behind the static calls, creating it on demand.
 */
#include "framework/events/GlobalEvent.h"

namespace NoxEvents {

std::unique_ptr<EventTarget>& GlobalEvent::Shared() {
    static std::unique_ptr<EventTarget> target;
    return target;
}

EventTarget& GlobalEvent::Target() {
    auto& target = Shared();
    if (!target) target = std::make_unique<EventTarget>();
    return *target;
}

void GlobalEvent::Dispose() {
    auto& target = Shared();
    // Looked up through Shared because Target would create a map just to dispose of it.
    if (!target) return;
    target->Dispose();
    target.reset();
}

} // namespace NoxEvents
