#include "framework/fsm/FSMClearSignals.h"

namespace NoxUtils {

void FSMClearSignals::OnStateEnter(IAnimatorHost& animator, const AnimatorStateInfo&) {
    for (const auto& name : ClearEnter) animator.ResetTrigger(name);
}

void FSMClearSignals::OnStateExit(IAnimatorHost& animator, const AnimatorStateInfo&) {
    for (const auto& name : ClearExit) animator.ResetTrigger(name);
}

} // namespace NoxUtils
