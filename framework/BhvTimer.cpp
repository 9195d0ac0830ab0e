/*
 * Adds up game time in Update and raises OnTimeEvents when curTime reaches endTime, until
 * targetLoop intervals are done. StartTimer sets the interval and the running flag together;
 * DelayStartTimer sets the same state but leaves the flag to a coroutine.
 */
#include "framework/BhvTimer.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"

void BhvTimer::Awake() {
    if (activeAtStart) StartTimer();
}

void BhvTimer::StartTimer() {
    loopTime = 0;
    _isRunning = true;
    endTime = targetTime;
}

void BhvTimer::StartTimer(float interval, int repeat, float timeRnd) {
    endTime = targetTime = interval;
    targetTimeRandom = timeRnd;
    targetLoop = repeat;
    loopTime = 0;
    _isRunning = true;
}

void BhvTimer::DelayStartTimer(float delay, float interval) {
    StartTimer(interval, 1, 0);
    _isRunning = false;
    // Ends a wait still pending from an earlier call, which would otherwise start the timer at its
    // own time.
    StopCoroutine("DelayStart");
    StartCoroutine(RunAfter(delay), "DelayStart");
}

Engine::Coroutine BhvTimer::RunAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    _isRunning = true;
}

double BhvTimer::NextChangeIn() const {
    return _isRunning ? Engine::Time::RealSecondsFor(endTime - curTime) : kNever;
}

void BhvTimer::Update() {
    if (!_isRunning) return;
    curTime += Engine::Time::deltaTime();
    if (curTime < endTime) return;
    // Time past endTime is dropped, so one Update raises at most one event.
    curTime = 0;
    loopTime += 1;
    OnTimeEvents.Invoke();
    if (targetLoop <= 0 || loopTime < targetLoop) {
        endTime = targetTime;
        if (targetTimeRandom != 0) endTime += Engine::Random::Range(-1.f, 1.f) * targetTimeRandom;
    } else {
        _isRunning = false;
    }
}
