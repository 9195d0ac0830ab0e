/*
 * Holds the parts of the event map that do not depend on a callback's signature: removal by owner,
 * counting, and the error logs used by the header's templates.
 */
#include "framework/events/EventTarget.h"

#include <spdlog/spdlog.h>

namespace NoxEvents {

void EventTarget::RemoveTarget(const void* owner) {
    // Delegates made from free functions have a null owner, so a null here would match all of
    // them.
    if (!owner) return;
    for (auto it = ListenerDictionary.begin(); it != ListenerDictionary.end();) {
        auto& list = it->second.list;
        for (auto e = list.begin(); e != list.end();)
            if ((*e)->owner == owner) {
                (*e)->removed = true;
                // A running Dispatcher walks its own copy of the list, so only the flag set above
                // stops a pending call.
                e = list.erase(e);
            } else {
                ++e;
            }
        it = list.empty() ? ListenerDictionary.erase(it) : std::next(it);
    }
}

size_t EventTarget::ListenerCount(const std::string& eventType) const {
    auto it = ListenerDictionary.find(eventType);
    return it == ListenerDictionary.end() ? 0 : it->second.list.size();
}

void EventTarget::RefuseSignature(const std::string& eventType) {
    spdlog::error("Linsten: {} Error,You Must linsten Same Signed Function", eventType);
}

void EventTarget::RefuseArguments(const std::string& eventType) {
    spdlog::error(
        "Dispatcher: {} was dispatched with arguments its listeners do not take; nothing was called",
        eventType);
}

} // namespace NoxEvents
