#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <functional>

// Passes a click on its own object on to `target`'s click handlers. When one of them took it,
// SuccessAction runs (when set), then OnAreaClick is raised. The template wires all three.
class EventForward : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Event<> OnAreaClick;
    std::function<void()> SuccessAction;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};
