/*
 * Hands a click to another object and lets the result of that call decide whether the two
 * notifications follow; without a target nothing happens.
 */
#include "framework/events/EventForward.h"

#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

void EventForward::OnPointerClick(Engine::PointerEventData& eventData) {
    Engine::GameObject* to = target.Get();
    if (!to || to == &gameObject()) return; // a forward to itself would click forever
    if (!Engine::ExecuteEvents::Execute(to, eventData, &Engine::IPointerClickHandler::OnPointerClick)) return;
    if (SuccessAction) SuccessAction();
    OnAreaClick.Invoke();
}
