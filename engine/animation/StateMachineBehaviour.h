#pragma once
#include <string>

namespace Engine {

class Animator;

// The playing state, as an Animator reports it to its behaviours.
struct AnimatorStateInfo {
    std::string name;
    float length = 1;         // seconds per repetition
    bool loop = false;        // the state repeats
    float normalizedTime = 0; // repetitions played: 0..1 on the first, 1..2 on the second, …
};

// A hook on one state of an Animator: told when the state is entered, on every frame in it (after
// its time advanced) and when it is left.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/) {}
};

} // namespace Engine
