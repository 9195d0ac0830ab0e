#pragma once

namespace NoxUtils {

// A countdown advanced by its owner with Tick.
class Timer {
public:
    enum class State { Idle = 0, Running = 1, Finished = 2 };

    State state = State::Idle;
    State _lastState = State::Idle;
    float duration = 1;
    float elapseTime = 0;
    bool loop = false;
    bool paused = false;

    Timer() = default;
    Timer(float duration, bool loop) : duration(duration), loop(loop) {}

    // Starts from zero; a duration of 0 or less becomes 0.01.
    void StartTimer(float duration, bool loop);
    // Advances by `dt` seconds, -1 meaning the last frame's duration. A finished looping timer
    // starts over on the tick after the one that finished it.
    void Tick(float dt = -1);

    // True only right after the tick on which the timer became Finished.
    bool OnFinished() const { return m_onFinished; }
    bool IsFinshed() const { return state == State::Finished; }
    bool IsRunning() const { return state == State::Running; }
    float progress() const; // 0..1
    float ElapseTime() const { return elapseTime; }
    void SetElapseTime(float value) { elapseTime = value; }
    float LeftTime() const; // at least 0

private:
    bool m_onFinished = false;
};

} // namespace NoxUtils
