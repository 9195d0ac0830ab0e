#pragma once
#include <string>

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// What a behaviour attached to a state of an animation state machine may ask of the animator
// that runs it. An animator implements this and calls the behaviours of a state when it enters
// the state, on every frame in it, and when it leaves it.
class IAnimatorHost {
public:
    virtual ~IAnimatorHost() = default;
    virtual Engine::GameObject& gameObject() = 0; // the animator's own object
    virtual void ResetTrigger(const std::string& name) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
};

// The playing state, as the animator reports it to its behaviours.
struct AnimatorStateInfo {
    bool loop = false;        // the state's motion repeats
    float normalizedTime = 0; // repetitions played: 0..1 on the first, 1..2 on the second, …
};

// A hook on one animator state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(IAnimatorHost& /*animator*/, const AnimatorStateInfo& /*info*/) {}
    virtual void OnStateUpdate(IAnimatorHost& /*animator*/, const AnimatorStateInfo& /*info*/) {}
    virtual void OnStateExit(IAnimatorHost& /*animator*/, const AnimatorStateInfo& /*info*/) {}
};

} // namespace NoxUtils
