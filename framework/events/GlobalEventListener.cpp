/*
 * Ties a subscription to the component's enabled state and passes each dispatch on to its own
 * event.
 */
#include "framework/events/GlobalEventListener.h"

#include "framework/events/GlobalEvent.h"

namespace NoxEvents {

void GlobalEventListener::OnEnable() {
    m_listening = EVENT_NAME;
    GlobalEvent::Addlistener(m_listening, GlobalDelegate<>(this, &GlobalEventListener::OnReceive));
}

void GlobalEventListener::OnDisable() {
    // A freshly built delegate matches the stored one, since equality compares object and method.
    GlobalEvent::Removelistener(m_listening, GlobalDelegate<>(this, &GlobalEventListener::OnReceive));
}

void GlobalEventListener::OnReceive() {
    events.Invoke();
}

} // namespace NoxEvents
