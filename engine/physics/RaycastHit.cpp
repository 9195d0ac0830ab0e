/*
 * Reaches the object through the collider, giving null without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace Engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

} // namespace Engine
