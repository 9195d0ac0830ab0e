/*
 * Keeps a list of shared state objects, one of them current, and runs their actions as the machine
 * changes and ticks. Changes by name and resets both end in the pointer version of ChangeState,
 * which accepts listed states alone. Tick feeds in time and adds it to the duration that a change
 * sets back to zero.
 */
#include "framework/fsm/FSM.h"

#include "engine/core/Time.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

FSM::State::State(std::string name, std::function<void()> onEnter, std::function<void()> onUpdate,
                  std::function<void()> onExit)
    : name(std::move(name)), onUpdate(std::move(onUpdate)), onEnter(std::move(onEnter)),
      onExit(std::move(onExit)) {}

void FSM::State::OnEnter() {
    if (onEnter) onEnter();
}
void FSM::State::OnUpdate() {
    if (onUpdate) onUpdate();
}
void FSM::State::OnExit() {
    if (onExit) onExit();
}

FSM::StatePtr FSM::AddState(std::string name, std::function<void()> onEnter, std::function<void()> onUpdate,
                            std::function<void()> onExit) {
    auto state =
        std::make_shared<State>(std::move(name), std::move(onEnter), std::move(onUpdate), std::move(onExit));
    AddState(state);
    return state;
}

void FSM::AddState(const StatePtr& state) {
    if (!state) {
        spdlog::warn("FSM:STATE IS NULL");
        return;
    }
    // States are compared by address, so two objects with the same name are both accepted; lookups
    // by name then reach the one added first.
    if (Find(state.get())) {
        spdlog::warn("FSM:Had added {}", state->Name());
        return;
    }
    fsmList.push_back(state);
    // The size is 1 again for the first state added after RemoveAllState, so that one becomes
    // current too, without its enter action.
    if (fsmList.size() == 1) _currentState = state;
}

void FSM::AddStates(const std::vector<StatePtr>& states) {
    for (const auto& s : states) AddState(s);
}

FSM::StatePtr FSM::Find(const IState* state) const {
    for (const auto& s : fsmList)
        if (s.get() == state) return s;
    return nullptr;
}

FSM::IState* FSM::GetState(std::string_view stateName) const {
    for (const auto& s : fsmList)
        if (s->Name() == stateName) return s.get();
    return nullptr;
}

FSM::IState* FSM::GetState(const IState* state) const {
    return state ? Find(state).get() : nullptr;
}

bool FSM::CompareState(const IState* state) const {
    return _currentState.get() == state;
}

bool FSM::CompareState(std::string_view name) const {
    return _currentState && _currentState->Name() == name;
}

void FSM::ChangeState(const IState* state) {
    if (!state) {
        spdlog::warn("FSM:STATE IS NULL");
        return;
    }
    // Holding a shared pointer here keeps the state alive through its enter action, even if that
    // action empties the list.
    StatePtr next = Find(state);
    if (!next) {
        spdlog::warn("FSM:STATE {} NOT IN LIST", state->Name());
        return;
    }
    if (_currentState) _currentState->OnExit();
    _preState = _currentState;
    _currentState = next;
    // Zeroed before the enter action, which therefore sees a duration of 0.
    duration = 0;
    next->OnEnter();
    if (debug) spdlog::info("{} > {}", _preState ? _preState->Name() : std::string(), next->Name());
}

void FSM::ChangeState(std::string_view name) {
    IState* state = GetState(name);
    if (!state) {
        spdlog::warn("FSM:STATE {} NOT IN LIST", name);
        return;
    }
    ChangeState(state);
}

void FSM::ResetState() {
    ChangeState(_currentState.get());
}

void FSM::Tick(float timer) {
    if (timer == -1) timer = Engine::Time::deltaTime();
    if (timer == 0 || paused || !_currentState) return;
    // The time is added first, so the update action sees this tick included: after ticks of 0.5
    // and 0.25 the second update reads 0.75.
    duration += timer;
    _currentState->OnUpdate();
}

void FSM::SendMessage(const std::string& function) {
    auto it = callbackDic.find(function);
    if (it != callbackDic.end() && it->second) it->second();
}

void FSM::RemoveAllState() {
    if (_currentState) {
        // Moving the pointer out leaves the machine without a current state while the exit action
        // runs, so a nested RemoveAllState does not run that action twice.
        StatePtr leaving = std::move(_currentState);
        leaving->OnExit();
    }
    fsmList.clear();
}

std::string FSM::GetStringUpper(std::string_view s) {
    std::string out(s);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

} // namespace NoxUtils
