#pragma once
#include "behaviours/BhvSine.h"
#include "engine/core/Behaviour.h"

namespace NoxUtils {

// Sets up a BhvSine on every direct child, each `intervalTime` seconds of phase after the
// one before, so that a wave travels along the row.
class BhvSineGroup : public Engine::Behaviour {
public:
    float period = 4;
    float periodOffset = 0;
    float intervalTime = 0; // seconds of phase added per child
    float magnitude = 1;
    Wave wave = Wave::sine;
    Movement movement = Movement::vertical;

    void Awake() override { Init(); }
    void Init();
};

} // namespace NoxUtils
