/*
 * Guards a component's lifecycle callbacks so that each enable is paired with one disable, whether
 * the cause is the component's own flag or its object. The private Run methods test and set their
 * state flag before calling out, so a callback that triggers the same change again finds it done.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"

namespace Engine {

Component::Component(const Component& other)
    : Object(other), m_cloner(other.m_cloner), m_frameHooks(other.m_frameHooks), m_enabled(other.m_enabled) {}

Component::~Component() = default;

RectTransform& Component::transform() const { return m_gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !destroyPending();
}

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // Until the component has woken on an active object, only the flag changes.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || !m_awoken) return;
    if (value)
        RunEnable();
    else
        RunDisable();
}

void Component::RunEnable() {
    if (m_running || !m_enabled || destroyPending()) return;
    m_running = true;
    Runtime::NoteTreeChange();
    OnEnable();
    if (!m_started)
        if (auto* rt = Runtime::TryCurrent()) rt->QueueStart(*this);
}

void Component::RunDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_awoken) OnDestroy();
}

void Component::RunDisable() {
    if (!m_running) return;
    m_running = false;
    Runtime::NoteTreeChange();
    // Comes before OnDisable, so a Behaviour's sequences are already stopped when that runs.
    OnEngineDisable();
    OnDisable();
}

} // namespace Engine
