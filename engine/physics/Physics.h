#pragma once
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>

namespace Engine {

// Ray casts against the colliders of the scene.
class Physics {
public:
    // The nearest hit of `ray` on an enabled collider within maxDistance; false when none.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

} // namespace Engine
