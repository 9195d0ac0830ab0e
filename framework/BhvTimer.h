#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Raises OnTimeEvents after every interval of game time: once, `targetLoop` times, or forever
// (0 or less), each interval jittered by up to ±targetTimeRandom.
class BhvTimer : public Engine::Behaviour {
public:
    bool activeAtStart = true;
    int targetLoop = 0;
    float curTime = 0;
    float endTime = 0;
    float targetTime = 2;
    int loopTime = 0; // intervals completed
    float targetTimeRandom = 0;
    Engine::Event<> OnTimeEvents;
    bool _isRunning = false;

    void Awake() override;
    void Update() override;
    // The end of the running interval, when the event goes out.
    double NextChangeIn() const override;

    void StartTimer();
    void StartTimer(float interval, int repeat, float timeRnd);
    // One interval of `interval` seconds, started after `delay` seconds.
    void DelayStartTimer(float delay, float interval);
    void ResetTime() { curTime = 0; }
    void StopTimer() { _isRunning = false; }
    float GetProgress() const { return curTime / targetTime; }
    float CurTime() const { return curTime; }
    float LeftTime() const { return endTime - curTime; }
    bool isRunning() const { return _isRunning; }

private:
    Engine::Coroutine RunAfter(float delay);
};
