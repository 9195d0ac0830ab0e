#pragma once
#include "framework/fsm/StateMachineBehaviour.h"

#include <string>

namespace NoxUtils {

// Forwards its state's changes as messages to the parent object of the animator's object: "On" +
// StateName (first letter upper case) + "Enter", "Update" (every frame in the state) or "Exit",
// each when its flag is set and StateName is not empty. A message must have a receiver there: one
// that finds none (or an animator without a parent) is logged as an error.
class FSMMessagePass : public StateMachineBehaviour {
public:
    std::string StateName;
    bool enter = true;
    bool update = false;
    bool exit = false;

    void OnStateEnter(IAnimatorHost& animator, const AnimatorStateInfo& info) override;
    void OnStateUpdate(IAnimatorHost& animator, const AnimatorStateInfo& info) override;
    void OnStateExit(IAnimatorHost& animator, const AnimatorStateInfo& info) override;

private:
    void Pass(IAnimatorHost& animator, const char* phase) const;
};

} // namespace NoxUtils
