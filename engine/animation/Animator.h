#pragma once
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A small animation state machine: named states with a length and a loop flag, transitions taken on
// a trigger or when a state that does not loop has played once, trigger and float parameters, and
// behaviours hooked on states. The first state added is entered before the first frame; each frame
// the current state's time advances by the frame's duration, its behaviours' updates run, then the
// first transition that applies is taken. A trigger stays set until a transition uses it or it is
// reset. The component animates nothing by itself: what a state shows is up to its behaviours and
// to the components that read the state. Main thread only.
class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };

    Animator() = default;
    // A copy has the same states, transitions and parameters (the behaviours are shared) and starts
    // from its default state.
    Animator(const Animator& other);

    // Adds a state; the first one is the default. A name added again gives the existing state.
    State& AddState(const std::string& name, float length = 1, bool loop = false);
    // From `from` ("" for any state but `to`) to `to`, on `trigger` ("" for "when it has played once").
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger = "");

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const; // 0 when never set

    // Leaves the current state and enters `name` at once; an unknown name is a logged warning.
    void Play(const std::string& name);
    const AnimatorStateInfo& GetCurrentAnimatorStateInfo() const { return m_info; }
    bool HasState() const { return m_current != nullptr; }

    void Start() override;
    void Update() override;
    // Every frame in a state with behaviours (they are told every frame) or with a trigger a
    // transition waits for; else the end of a state that does not loop and moves on when played.
    double NextChangeIn() const override;

private:
    struct Transition {
        std::string from, to, trigger;
    };
    std::vector<std::unique_ptr<State>> m_states;
    std::vector<Transition> m_transitions;
    std::map<std::string, bool> m_triggers;
    std::map<std::string, float> m_floats;
    State* m_current = nullptr;
    AnimatorStateInfo m_info;

    State* Find(const std::string& name) const;
    void Enter(State& state);
};

} // namespace Engine
