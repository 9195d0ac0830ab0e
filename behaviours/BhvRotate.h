#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Spins its object by `angle` degrees a second, about its own axes or the world's.
class BhvRotate : public Engine::Behaviour {
public:
    enum class Space : int32_t { Self = 0, World = 1 };

    Space space = Space::Self;
    Engine::Vector3 angle; // degrees per second

    void Update() override;
    double NextChangeIn() const override { return angle == Engine::Vector3{} ? kNever : 0; }
};

} // namespace NoxUtils
