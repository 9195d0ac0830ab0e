#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

// An on-screen stick: while a pointer that went down on it is held, `value` is the pointer's
// offset from the object's centre divided by `radius` (canvas units), held to the unit disc.
class OnScreenJoystick : public Engine::Behaviour,
                         public Engine::IPointerDownHandler,
                         public Engine::IDragHandler,
                         public Engine::IPointerUpHandler {
public:
    float radius = 100;
    bool isDragging = false;
    Engine::Vector2 value;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Follow(Engine::Vector2 pointer);
};
