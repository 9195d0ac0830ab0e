#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {

class Collider;
class GameObject;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;

    GameObject* gameObject() const;
};

} // namespace Engine
