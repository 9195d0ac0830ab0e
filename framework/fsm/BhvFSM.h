#pragma once
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace NoxUtils {

// A state machine on a scene object whose states are bare names. Entering, updating and leaving a
// state named s are announced as the messages "On" + S + "Enter" / "Update" / "Exit" (S is s with
// its first letter in upper case: jump → OnJumpEnter) to the components of its own object that
// registered them with Engine::MessageRegistry; a message without a receiver is dropped. It ticks
// itself every frame: while not paused and in a state, `duration` grows by the frame's duration
// and the update message goes out. The first name added becomes current without a message.
class BhvFSM : public Engine::Behaviour {
public:
    std::vector<std::string> stateList;
    bool debug = false;
    float duration = 0; // seconds in the current state
    bool paused = false;

    const std::string& currentState() const { return _currentState; }
    const std::string& preState() const { return _preState; }

    void AddState(const std::string& name);
    void AddStates(const std::vector<std::string>& names);
    // The name when listed, else empty.
    std::string GetState(std::string_view name) const;
    bool CompareState(std::string_view name) const { return _currentState == name; }
    void ChangeState(const std::string& name);
    void ResetState() { ChangeState(_currentState); }
    // Sends the current state's exit message (when there is one), then forgets every name.
    void RemoveAllState();

    void Update() override;
    // Every frame while in a state and not paused: its update message may do anything.
    double NextChangeIn() const override { return paused || _currentState.empty() ? kNever : 0; }

private:
    std::string _currentState;
    std::string _preState;

    void Send(const std::string& state, const char* phase);
};

} // namespace NoxUtils
