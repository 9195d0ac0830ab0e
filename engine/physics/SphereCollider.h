#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere of `radius` around `center` (local space); the radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
};

} // namespace Engine
