#pragma once
#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace NoxUtils {

// The rolling shared by UIRollNumber and UIRollCustom: every frame the shown value covers a share
// of the distance to its target, and the end event is raised when it arrives. A new target during a
// roll only changes where the running roll heads; `runWaitTimer` delays the start of a roll.
class UIRollBase : public Engine::Behaviour {
public:
    float lerpValue = 0.1f;           // share of the remaining distance covered per 1/60 s
    bool playAtStart = true;          // show the value and start rolling at Start
    float runWaitTimer = 0;           // seconds between a new target and the start of rolling
    Engine::Event<> scrollStartEvent; // raised when a roll begins to move (after any delay)
    Engine::Event<> scrollEndEvent;   // raised each time a roll arrives at its target

    UIRollBase() = default;
    UIRollBase(const UIRollBase& other); // a copy starts idle at 0, with no listeners

    float targetValue() const { return _targetValue; }
    // Stores the target and starts a roll towards it (see Scroll).
    void SetTargetValue(float target);
    void ScrollTo(float target) { SetTargetValue(target); }
    // Starts rolling, after runWaitTimer when that is positive; nothing while a roll is running
    // or a delayed start is already pending.
    void Scroll();
    // The delayed start.
    void ActiveScroll();
    // Jumps to the target and goes idle without the end event.
    void Stop();

    float currentValue() const { return value; }
    bool scrolling() const { return isScrolling; }
    bool delayWaiting() const { return isDelayWait; }

    void Start() override;
    void Update() override;
    // Every frame while it rolls; a delayed start is a timed call of its own.
    double NextChangeIn() const override { return isScrolling ? 0 : kNever; }

protected:
    // Shows `value` (UpdateText or UpdateComp).
    virtual void Show() = 0;

    float value = 0;
    float _targetValue = 0;
    bool isScrolling = false;
    bool isDelayWait = false;

private:
    void BeginRoll();

    Engine::CallHandle m_delayedStart = 0;
};

} // namespace NoxUtils
