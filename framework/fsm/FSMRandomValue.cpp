/*
 * Draws random numbers into an animator parameter, using the loop flag to pick the hook that does
 * it.
 */
#include "framework/fsm/FSMRandomValue.h"

#include "engine/animation/Animator.h"

#include "framework/MyRandom.h"

#include <cmath>

namespace NoxUtils {

void FSMRandomValue::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) {
    if (!info.loop) animator.SetFloat(floatKey, MyRandom::Range(minValue, maxValue));
}

void FSMRandomValue::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) {
    if (!info.loop || info.normalizedTime < 1) return;
    // A time of 2.05 leaves about 0.05 and draws a value; 2.5 leaves 0.5 and does not.
    float fraction = info.normalizedTime - std::floor(info.normalizedTime);
    if (fraction <= 0.1f) animator.SetFloat(floatKey, MyRandom::Range(minValue, maxValue));
}

} // namespace NoxUtils
