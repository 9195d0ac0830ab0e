#include "widgets/UIRollBase.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace NoxUtils {

UIRollBase::UIRollBase(const UIRollBase& other)
    : Engine::Behaviour(other), lerpValue(other.lerpValue), playAtStart(other.playAtStart),
      runWaitTimer(other.runWaitTimer) {}

void UIRollBase::SetTargetValue(float target) {
    _targetValue = target;
    Scroll();
}

void UIRollBase::Scroll() {
    if (isScrolling) return;
    if (runWaitTimer > 0) {
        if (isDelayWait) return;
        isDelayWait = true;
        m_delayedStart = Engine::Calls::Current().After(
            runWaitTimer, [this] { ActiveScroll(); }, Engine::Ref<Engine::Object>(this));
        return;
    }
    BeginRoll();
}

void UIRollBase::ActiveScroll() {
    m_delayedStart = 0;
    BeginRoll();
}

void UIRollBase::BeginRoll() {
    const bool wasIdle = !isScrolling;
    isScrolling = true;
    isDelayWait = false;
    if (wasIdle) scrollStartEvent.Invoke();
}

void UIRollBase::Stop() {
    value = _targetValue;
    if (m_delayedStart != 0) Engine::Calls::Current().Cancel(m_delayedStart);
    m_delayedStart = 0;
    isScrolling = false;
    isDelayWait = false;
    Show();
}

void UIRollBase::Start() {
    if (!playAtStart) return;
    Show();
    Scroll();
}

void UIRollBase::Update() {
    if (!isScrolling) return;
    const float t = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * 60.f * lerpValue);
    const float before = value;
    value = Engine::Mathf::Lerp(value, _targetValue, t);
    Show();
    // Far from zero a tenth of the last few thousandths is below a float's step, so the value would
    // stop short of the target for ever: a step that moves nothing also counts as arriving.
    const bool stalled = t > 0 && value == before;
    if (std::fabs(value - _targetValue) > 0.001f && !stalled) return;
    value = _targetValue;
    Show();
    // Idle before the listeners run, so one of them may start the next roll at once.
    isScrolling = false;
    scrollEndEvent.Invoke();
}

} // namespace NoxUtils
