/*
 * Forwards pointer events from an overlay to the objects beneath it. Each handler gives PassEvent
 * a small sender; PassEvent ray-casts at the event's position and calls the sender for each hit
 * except the overlay itself. Without a current event system the event goes no further.
 */
#include "core/ops/PassMouseEvent.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Block {

template <class Send>
void PassMouseEvent::PassEvent(const Engine::PointerEventData& eventData, Send send) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return;
    std::vector<Engine::RaycastResult> results;
    events->RaycastAll(eventData, results);
    for (const Engine::RaycastResult& hit : results) {
        Engine::GameObject* target = hit.gameObject.Get();
        // The overlay itself has had the event.
        if (target && target != &gameObject()) send(target);
    }
}

void PassMouseEvent::OnPointerDown(Engine::PointerEventData& eventData) {
    PassEvent(eventData, [&eventData](Engine::GameObject* target) {
        Engine::ExecuteEvents::Execute(target, eventData, &Engine::IPointerDownHandler::OnPointerDown);
    });
}

void PassMouseEvent::OnPointerUp(Engine::PointerEventData& eventData) {
    PassEvent(eventData, [&eventData](Engine::GameObject* target) {
        Engine::ExecuteEvents::Execute(target, eventData, &Engine::IPointerUpHandler::OnPointerUp);
    });
}

void PassMouseEvent::OnPointerClick(Engine::PointerEventData& eventData) {
    PassEvent(eventData, [&eventData](Engine::GameObject* target) {
        // OnSubmit is sent with the event as its base type, while the click below keeps the full
        // pointer data. The submit goes first for each target.
        Engine::BaseEventData& base = eventData;
        Engine::ExecuteEvents::Execute(target, base, &Engine::ISubmitHandler::OnSubmit);
        Engine::ExecuteEvents::Execute(target, eventData, &Engine::IPointerClickHandler::OnPointerClick);
    });
}

} // namespace Block
