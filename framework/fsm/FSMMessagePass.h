#pragma once
#include "engine/animation/StateMachineBehaviour.h"

#include <string>

namespace NoxUtils {

// Forwards its state's changes as messages to the parent object of the animator's object: "On" +
// StateName (first letter upper case) + "Enter", "Update" (every frame in the state) or "Exit",
// each when its flag is set and StateName is not empty. A message must have a receiver there: one
// that finds none (or an animator without a parent) is logged as an error.
class FSMMessagePass : public Engine::StateMachineBehaviour {
public:
    std::string StateName;
    bool enter = true;
    bool update = false;
    bool exit = false;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;

private:
    void Pass(Engine::Animator& animator, const char* phase) const;
};

} // namespace NoxUtils
