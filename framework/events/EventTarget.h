#pragma once
#include "framework/events/GlobalDelegate.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace NoxEvents {

// A map from event name to the callbacks listening to it, all of one signature per event, called
// in the order they were added. Dispatching with arguments that do not fit the event's signature
// is a logged error. Listeners may listen and remove while an event is dispatched: the
// dispatch calls the callbacks that were there when it began and are still there. Main thread only.
class EventTarget {
public:
    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;

    // Adds `callback` after the event's others. An equal callback is not added twice; a callback
    // of another signature than the event's is refused with an error.
    template <class... Args>
    void Listen(const std::string& eventType, const GlobalDelegate<Args...>& callback);
    // Takes that callback out; the event is forgotten when none remains.
    template <class... Args>
    void Remove(const std::string& eventType, const GlobalDelegate<Args...>& callback);
    // Calls every callback of the event with `args`. Texts given as literals count as std::string.
    template <class... Args>
    void Dispatcher(const std::string& eventType, Args&&... args);
    // Takes out every callback that belongs to `owner`, on every event, and no other.
    void RemoveTarget(const void* owner);
    void RemoveAll() { ListenerDictionary.clear(); }
    void Dispose() { RemoveAll(); }

    bool HasListener(const std::string& eventType) const { return ListenerDictionary.count(eventType) != 0; }
    size_t ListenerCount(const std::string& eventType) const;

private:
    struct Listener {
        const void* owner;
        std::any callback; // a GlobalDelegate<Args...> of the event's signature
        bool removed = false;
    };
    struct Listeners {
        std::type_index signature;
        std::vector<std::shared_ptr<Listener>> list;
    };
    std::map<std::string, Listeners> ListenerDictionary;

    template <class T>
    using Arg = std::conditional_t<std::is_convertible_v<T, const char*> &&
                                       !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                   std::string, std::decay_t<T>>;
    static void RefuseSignature(const std::string& eventType);
    static void RefuseArguments(const std::string& eventType);
};

template <class... Args>
void EventTarget::Listen(const std::string& eventType, const GlobalDelegate<Args...>& callback) {
    using D = GlobalDelegate<Args...>;
    if (!callback) return;
    std::type_index signature = typeid(D);
    auto it = ListenerDictionary.find(eventType);
    if (it == ListenerDictionary.end())
        it = ListenerDictionary.emplace(eventType, Listeners{signature, {}}).first;
    Listeners& l = it->second;
    if (l.signature != signature) {
        RefuseSignature(eventType);
        return;
    }
    for (auto& e : l.list)
        if (*std::any_cast<D>(&e->callback) == callback) return;
    l.list.push_back(std::make_shared<Listener>(Listener{callback.owner(), callback}));
}

template <class... Args>
void EventTarget::Remove(const std::string& eventType, const GlobalDelegate<Args...>& callback) {
    using D = GlobalDelegate<Args...>;
    auto it = ListenerDictionary.find(eventType);
    if (it == ListenerDictionary.end() || it->second.signature != std::type_index(typeid(D))) return;
    auto& list = it->second.list;
    for (auto e = list.begin(); e != list.end(); ++e)
        if (*std::any_cast<D>(&(*e)->callback) == callback) {
            (*e)->removed = true;
            list.erase(e);
            break;
        }
    if (list.empty()) ListenerDictionary.erase(it);
}

template <class... Args>
void EventTarget::Dispatcher(const std::string& eventType, Args&&... args) {
    using D = GlobalDelegate<Arg<Args>...>;
    auto it = ListenerDictionary.find(eventType);
    if (it == ListenerDictionary.end()) return;
    if (it->second.signature != std::type_index(typeid(D))) {
        RefuseArguments(eventType);
        return;
    }
    std::vector<std::shared_ptr<Listener>> snapshot = it->second.list;
    for (auto& e : snapshot)
        if (!e->removed) (*std::any_cast<D>(&e->callback))(Arg<Args>(args)...);
}

} // namespace NoxEvents
