#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, both in the object's local space (so it turns and scales with it).
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
};

} // namespace Engine
