/*
 * Asks each collider for its own hit and keeps the closest; the strict comparison lets the
 * collider enabled first win a tie.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"

namespace Engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    for (Collider* c : Collider::All()) {
        RaycastHit candidate;
        if (c->Raycast(ray, maxDistance, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

} // namespace Engine
