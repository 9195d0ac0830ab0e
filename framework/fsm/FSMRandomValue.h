#pragma once
#include "engine/animation/StateMachineBehaviour.h"

#include <string>

namespace NoxUtils {

// Feeds a random value in [minValue, maxValue] into the animator's float parameter floatKey: once
// on entering a state that does not loop, and in a looping state at the start of every repetition
// after the first (each frame whose normalized time is at least 1 with a fraction of at most 0.1).
// Values come from MyRandom, so a seed makes them repeatable.
class FSMRandomValue : public Engine::StateMachineBehaviour {
public:
    std::string floatKey;
    float minValue = 0;
    float maxValue = 1;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
};

} // namespace NoxUtils
