#pragma once
#include "engine/math/Vector.h"

namespace Engine {

// A half-line from `origin` along `direction` (kept of unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
