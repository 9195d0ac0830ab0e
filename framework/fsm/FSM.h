#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace NoxUtils {

// A finite state machine its owner drives with Tick. States have enter, update and exit actions;
// the machine remembers the current and the previous state and the time spent in the current one.
// The first state added becomes current without its enter action; from then on the state changes
// only through ChangeState and ResetState. Failures (a second add of one state, a change to no
// state or to a state that is not listed) are logged warnings that leave the machine as it was.
class FSM {
public:
    class IState {
    public:
        virtual ~IState() = default;
        virtual const std::string& Name() const = 0;
        virtual void OnEnter() = 0;
        virtual void OnUpdate() = 0;
        virtual void OnExit() = 0;
    };

    // A state made of optional actions.
    class State : public IState {
    public:
        std::string name;

        State(std::string name, std::function<void()> onEnter = {}, std::function<void()> onUpdate = {},
              std::function<void()> onExit = {});
        const std::string& Name() const override { return name; }
        void OnEnter() override;
        void OnUpdate() override;
        void OnExit() override;

    private:
        std::function<void()> onUpdate, onEnter, onExit;
    };

    using StatePtr = std::shared_ptr<IState>;

    std::vector<StatePtr> fsmList;                                      // in the order of adding
    bool debug = false;                                                 // log every change
    float duration = 0;                                                 // seconds in the current state
    bool paused = false;                                                // Tick does nothing while set
    std::unordered_map<std::string, std::function<void()>> callbackDic; // for SendMessage

    explicit FSM(bool debug = false) : debug(debug) {}

    IState* currentState() const { return _currentState.get(); }
    IState* preState() const { return _preState.get(); }

    // Wraps the actions in a new State and adds it; returns it.
    StatePtr AddState(std::string name, std::function<void()> onEnter = {},
                      std::function<void()> onUpdate = {}, std::function<void()> onExit = {});
    void AddState(const StatePtr& state);
    void AddStates(const std::vector<StatePtr>& states);

    // The first listed state with that name, or none.
    IState* GetState(std::string_view stateName) const;
    // `state` when it is listed, or none.
    IState* GetState(const IState* state) const;

    bool CompareState(const IState* state) const;
    // Whether there is a current state and it has that name.
    bool CompareState(std::string_view name) const;

    // Runs the current state's exit action, makes `state` current with duration 0 and runs its
    // enter action. Changing to the current state leaves and enters it again.
    void ChangeState(const IState* state);
    void ChangeState(std::string_view name);
    void ResetState();

    // Advances the current state by `timer` seconds (−1: the frame's duration) and runs its update
    // action; nothing for 0, while paused, or without a current state.
    void Tick(float timer = -1);

    // Runs callbackDic[function] when it is there and set.
    void SendMessage(const std::string& function);

    // Leaves the current state (its exit action runs), then forgets every state; the previous
    // state stays as it was.
    void RemoveAllState();

    // s with its first character in upper case (ASCII): "jump" → "Jump".
    static std::string GetStringUpper(std::string_view s);

private:
    StatePtr _currentState;
    StatePtr _preState;

    StatePtr Find(const IState* state) const;
};

} // namespace NoxUtils
