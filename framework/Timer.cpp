/*
 * Adds up the time given to Tick and turns the moment the sum reaches the duration into a signal
 * that lasts one tick.
 */
#include "framework/Timer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace NoxUtils {

void Timer::StartTimer(float duration, bool loop) {
    elapseTime = 0;
    this->loop = loop;
    state = State::Running;
    // The positive minimum keeps progress() from dividing by zero.
    this->duration = duration > 0 ? duration : 0.01f;
    paused = false;
    m_onFinished = false;
}

void Timer::Tick(float dt) {
    if (paused) return;
    if (dt == -1) dt = Engine::Time::deltaTime();
    elapseTime += dt;
    if (state == State::Finished && loop) {
        // The overshoot is dropped: with duration 1 and ticks of 0.6 the timer finishes at 1.2,
        // and the next tick restarts it at 0.
        elapseTime = 0;
        state = State::Running;
    } else if (state == State::Running && elapseTime >= duration) {
        state = State::Finished;
    }
    m_onFinished = state != _lastState && state == State::Finished;
    _lastState = state;
}

float Timer::progress() const {
    return Engine::Mathf::Clamp01(elapseTime / duration);
}

float Timer::LeftTime() const {
    return std::max(duration - elapseTime, 0.f);
}

} // namespace NoxUtils
