/*
 * Clears two configurable lists of animator triggers, one on entry to a state and one on exit; an
 * empty list clears nothing.
 */
#include "framework/fsm/FSMClearSignals.h"

#include "engine/animation/Animator.h"

namespace NoxUtils {

void FSMClearSignals::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    for (const auto& name : ClearEnter) animator.ResetTrigger(name);
}

void FSMClearSignals::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    for (const auto& name : ClearExit) animator.ResetTrigger(name);
}

} // namespace NoxUtils
