/*
 * Runs a state machine over plain state names, turning each phase into a message to the game
 * object. ChangeState sends Exit for the old state and then Enter for the new one, while Update
 * sends the current state's message as long as time advances. Send builds the message name from
 * "On", the state name converted by FSM::GetStringUpper, and the phase.
 */
#include "framework/fsm/BhvFSM.h"

#include "engine/core/MessageRegistry.h"
#include "engine/core/Time.h"
#include "framework/fsm/FSM.h"

#include <algorithm>
#include <cctype>
#include <spdlog/spdlog.h>

namespace NoxUtils {

namespace {
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

void BhvFSM::AddState(const std::string& name) {
    if (std::find(stateList.begin(), stateList.end(), name) != stateList.end()) {
        spdlog::warn("FSM:Had added {}", name);
        return;
    }
    stateList.push_back(name);
    // The first state added becomes current without an Enter message.
    if (stateList.size() == 1) _currentState = name;
}

void BhvFSM::AddStates(const std::vector<std::string>& names) {
    for (const auto& n : names) AddState(n);
}

std::string BhvFSM::GetState(std::string_view name) const {
    auto it = std::find(stateList.begin(), stateList.end(), name);
    return it == stateList.end() ? std::string() : *it;
}

void BhvFSM::ChangeState(const std::string& name) {
    if (std::find(stateList.begin(), stateList.end(), name) == stateList.end()) {
        spdlog::warn("FSM:STATE {} NOT IN LIST", name);
        return;
    }
    std::string old = _currentState; // `name` may be a reference to it
    if (!Blank(old)) Send(old, "Exit");
    _preState = old;
    // Reset before Enter is sent, so the new state's handler already sees a duration of zero.
    duration = 0;
    _currentState = name;
    Send(_currentState, "Enter");
    if (debug) spdlog::info("{} > {}", _preState, _currentState);
}

void BhvFSM::RemoveAllState() {
    if (!Blank(_currentState)) {
        // Moved out before sending, so the Exit handler finds no current state.
        std::string leaving = std::move(_currentState);
        _currentState.clear();
        Send(leaving, "Exit");
    }
    // Cleared again because the Exit handler may have called ChangeState while the list was still
    // filled.
    _currentState.clear();
    stateList.clear();
}

void BhvFSM::Update() {
    float dt = Engine::Time::deltaTime();
    if (paused || dt == 0 || _currentState.empty()) return;
    duration += dt;
    Send(_currentState, "Update");
}

void BhvFSM::Send(const std::string& state, const char* phase) {
    Engine::MessageRegistry::SendMessage(gameObject(), "On" + FSM::GetStringUpper(state) + phase);
}

} // namespace NoxUtils
