#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Spins its object about the world's up axis, whatever its parent does.
class BhvRotateAlone : public Engine::Behaviour {
public:
    Engine::Vector3 angles; // the current world Euler angles
    float speed = 60;       // degrees per second about y

    void OnEnable() override;
    void Update() override;
    double NextChangeIn() const override { return speed == 0 ? kNever : 0; }
};

} // namespace NoxUtils
