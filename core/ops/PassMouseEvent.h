#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Block {

// For an overlay that must not swallow presses: every press, release and click it gets is
// sent on to each object under the pointer below it, in ray-cast order.
class PassMouseEvent : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    // A click reaches the others as a submit and then a click.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    template <class Send>
    void PassEvent(const Engine::PointerEventData& eventData, Send send);
};

} // namespace Block
