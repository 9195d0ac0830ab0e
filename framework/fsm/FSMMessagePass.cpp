/*
 * Turns an animator state's entry, frames and exit into named messages for the parent object, with
 * three flags choosing which hooks reach the shared Pass step.
 */
#include "framework/fsm/FSMMessagePass.h"

#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/MessageRegistry.h"
#include "framework/fsm/FSM.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

void FSMMessagePass::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (enter) Pass(animator, "Enter");
}

void FSMMessagePass::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (update) Pass(animator, "Update");
}

void FSMMessagePass::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (exit) Pass(animator, "Exit");
}

void FSMMessagePass::Pass(Engine::Animator& animator, const char* phase) const {
    if (StateName.empty()) return;
    std::string message = "On" + FSM::GetStringUpper(StateName) + phase;
    Engine::GameObject* parent = animator.gameObject().parent();
    // The null test comes first because the parent is dereferenced for the call; a missing parent
    // and a count of zero receivers then share one error message.
    if (!parent || Engine::MessageRegistry::SendMessage(*parent, message) == 0)
        spdlog::error("{} has no receiver on the parent of {}", message, animator.gameObject().name());
}

} // namespace NoxUtils
