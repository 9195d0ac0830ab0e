#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <type_traits>
#include <vector>

namespace Engine {

// Sends an event to handlers, as the event system does; game code uses it to pass an
// event on to other objects:
//   ExecuteEvents::Execute(target, eventData, &IPointerDownHandler::OnPointerDown);
namespace ExecuteEvents {

// Whether an active, enabled component of `object` implements H.
template <class H>
bool CanHandle(const GameObject& object) {
    for (auto& c : object.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// Calls `fn` on every active, enabled component of `target` that implements H. A
// handler may change the object's components; those found before the first call are
// the ones called. True when there was at least one. The event may be of a class
// derived from the one the handler takes (pointer data to a submit handler).
template <class H, class E, class D>
requires std::is_base_of_v<E, D>
bool Execute(GameObject* target, D& eventData, void (H::*fn)(E&)) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*fn)(eventData);
    return !handlers.empty();
}

// The nearest object at or above `object` that can handle H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->parent())
        if (CanHandle<H>(*g)) return g;
    return nullptr;
}

// Sends the event to the nearest handler up the tree; gives the object that took it.
template <class H, class E, class D>
requires std::is_base_of_v<E, D> GameObject* ExecuteHierarchy(GameObject* object, D& eventData,
                                                              void (H::*fn)(E&)) {
    GameObject* handler = GetEventHandler<H>(object);
    if (handler) Execute(handler, eventData, fn);
    return handler;
}

} // namespace ExecuteEvents

} // namespace Engine
