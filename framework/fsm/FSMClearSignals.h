#pragma once
#include "engine/animation/StateMachineBehaviour.h"

#include <string>
#include <vector>

namespace NoxUtils {

// Resets the triggers named in ClearEnter when its state is entered and those in ClearExit when
// it is left, so a signal raised for one state does not fire the next transition too.
class FSMClearSignals : public Engine::StateMachineBehaviour {
public:
    std::vector<std::string> ClearEnter;
    std::vector<std::string> ClearExit;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
};

} // namespace NoxUtils
