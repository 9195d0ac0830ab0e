/*
 * Runs a state machine over named, timed states. Update advances the current state's normalized
 * time, lets its behaviours run and then takes the first transition that is ready; both it and
 * Play switch through Enter, which calls the exit and enter behaviours. The first state added is
 * the starting one. NextChangeIn predicts when Update will next have something to do, so its tests
 * must stay in step with Update's.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Engine {

// The states are cloned one by one so each animator owns its own. The current state is not taken
// over, because it would point into the other animator's list.
Animator::Animator(const Animator& other)
    : Behaviour(other), m_transitions(other.m_transitions), m_triggers(other.m_triggers),
      m_floats(other.m_floats) {
    for (auto& s : other.m_states) m_states.push_back(std::make_unique<State>(*s));
}

Animator::State& Animator::AddState(const std::string& name, float length, bool loop) {
    // A name already in use returns the existing state unchanged; the length and loop passed here
    // are then ignored.
    if (State* existing = Find(name)) return *existing;
    auto state = std::make_unique<State>();
    state->name = name;
    // Update divides by the length, so zero or a negative value becomes 0.01.
    state->length = length > 0 ? length : 0.01f;
    state->loop = loop;
    m_states.push_back(std::move(state));
    return *m_states.back();
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    // Names are not checked here but looked up when the transition is tested, so it may be added
    // before its states.
    m_transitions.push_back({from, to, trigger});
}

void Animator::SetTrigger(const std::string& name) {
    m_triggers[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    m_triggers[name] = false;
}
bool Animator::GetTrigger(const std::string& name) const {
    auto it = m_triggers.find(name);
    return it != m_triggers.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) {
    m_floats[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0 : it->second;
}

Animator::State* Animator::Find(const std::string& name) const {
    for (auto& s : m_states)
        if (s->name == name) return s.get();
    return nullptr;
}

void Animator::Play(const std::string& name) {
    State* state = Find(name);
    if (!state) {
        spdlog::warn("Animator on {}: no state {}", gameObject().name(), name);
        return;
    }
    Enter(*state);
}

void Animator::Enter(State& state) {
    if (m_current) {
        // Behaviours may change the machine while they run: they run from a copy.
        auto leaving = m_current->behaviours;
        AnimatorStateInfo info = m_info;
        for (auto& b : leaving) b->OnStateExit(*this, info);
    }
    // Set before the enter behaviours run, so they see the new state, and a Play call from one of
    // them is not overwritten afterwards.
    m_current = &state;
    m_info = {state.name, state.length, state.loop, 0};
    auto entering = state.behaviours;
    AnimatorStateInfo info = m_info;
    for (auto& b : entering) b->OnStateEnter(*this, info);
}

void Animator::Start() {
    if (!m_current && !m_states.empty()) Enter(*m_states.front());
}

double Animator::NextChangeIn() const {
    if (!m_current) return m_states.empty() ? kNever : 0;
    // Behaviours expect OnStateUpdate every frame, so the wait is 0.
    if (!m_current->behaviours.empty()) return 0;
    double soonest = kNever;
    for (const Transition& t : m_transitions) {
        bool fromHere = t.from.empty() ? t.to != m_current->name : t.from == m_current->name;
        if (!fromHere || !Find(t.to)) continue;
        if (!t.trigger.empty()) {
            if (GetTrigger(t.trigger)) return 0;
        } else if (!m_current->loop) {
            // A state of length 2 at normalized time 0.25 has 0.75 * 2 = 1.5 seconds of game time
            // left.
            soonest =
                std::min(soonest, Time::RealSecondsFor((1 - m_info.normalizedTime) * m_current->length));
        }
    }
    return soonest;
}

void Animator::Update() {
    if (!m_current) {
        if (m_states.empty()) return;
        Enter(*m_states.front());
    }
    // Not wrapped at 1: in a looping state 2.5 means halfway through the third pass.
    m_info.normalizedTime += Time::deltaTime() / m_current->length;
    auto updating = m_current->behaviours;
    AnimatorStateInfo info = m_info;
    for (auto& b : updating) b->OnStateUpdate(*this, info);
    for (const Transition& t : m_transitions) {
        // An empty from matches every state except the target itself, so such a transition does
        // not keep re-entering its own target.
        bool fromHere = t.from.empty() ? t.to != m_current->name : t.from == m_current->name;
        if (!fromHere) continue;
        bool ready =
            t.trigger.empty() ? !m_current->loop && m_info.normalizedTime >= 1 : GetTrigger(t.trigger);
        State* next = Find(t.to);
        if (!ready || !next) continue;
        // Cleared before Enter, so a trigger set again by an enter behaviour survives for the next
        // Update.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        Enter(*next);
        // One transition at most per Update, the earliest added winning; behaviours run by Enter
        // may also have changed the list being walked.
        break;
    }
}

} // namespace Engine
