#pragma once
#include "engine/core/Behaviour.h"

namespace NoxUtils {

// Flies its object forward, faster and faster, while it sinks at a constant rate.
class BhvBullet : public Engine::Behaviour {
public:
    float speed = 1;
    float acceleration = 1;
    float gravity = 9.8f; // units a second downwards, not an acceleration

    void Update() override; // it flies every frame: the default NextChangeIn
};

} // namespace NoxUtils
