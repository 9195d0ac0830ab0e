#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string>

namespace NoxEvents {

// Raises `events` whenever the global event EVENT_NAME is dispatched without arguments, for as
// long as it is enabled. The template sets both fields.
class GlobalEventListener : public Engine::Behaviour {
public:
    std::string EVENT_NAME = "DefaultEvent";
    Engine::Event<> events;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_listening; // the name listened to, so a later rename still removes the listener
    void OnReceive();
};

} // namespace NoxEvents
