#pragma once
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

struct RaycastHit;

// A shape on an object that ray casts can hit. Only enabled colliders on active objects count.
class Collider : public Component {
public:
    // The nearest point where `ray` enters the shape within maxDistance, if it does.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every collider that is enabled now, in the order they were enabled.
    static std::vector<Collider*> All();
};

} // namespace Engine
