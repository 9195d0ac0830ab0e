#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

// An on-screen action button: held while a pointer that went down on it stays down.
class OnScreenButton : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler {
public:
    bool isHeld = false;

    void OnPointerDown(Engine::PointerEventData&) override { isHeld = true; }
    void OnPointerUp(Engine::PointerEventData&) override { isHeld = false; }
    void OnDisable() override { isHeld = false; }
};
