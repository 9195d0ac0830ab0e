#pragma once
#include "engine/core/Behaviour.h"

namespace NoxUtils {

// A vertical news ticker that shows one child at a time: the next one slides in from below
// while the last slides out above, stays for displayTime, and so on round the children.
class UIHorseRaceLamp : public Engine::Behaviour {
public:
    float height = 60;
    float transitionTime = 1; // seconds of each slide
    float displayTime = 1;    // seconds each child stays after its slide

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    int index() const { return m_index; }

private:
    Engine::Coroutine Run();

    int m_index = 0;
    bool m_started = false;
};

} // namespace NoxUtils
