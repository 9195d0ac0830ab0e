/*
 * Solves the ray and sphere equation in world space, taking the ray's direction as unit length so
 * that t is itself the distance.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/RectTransform.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    Vector3 c = transform().TransformPoint(center);
    Vector3 s = transform().lossyScale();
    float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float q = oc.sqrMagnitude() - r * r;
    // Negative when the ray's whole line passes the sphere by.
    float disc = b * b - q;
    if (disc < 0) return false;
    float root = std::sqrt(disc);
    float t = -b - root;
    // From the centre of a sphere of radius 0.5 the roots are -0.5 and 0.5, so t becomes 0; with
    // both negative the sphere is behind.
    if (t < 0) t = -b + root < 0 ? -1 : 0; // from inside: hit at once
    if (t < 0 || t > maxDistance) return false;
    hit.point = ray.GetPoint(t);
    hit.normal = t == 0 ? -ray.direction : (hit.point - c).normalized();
    hit.distance = t;
    hit.collider = this;
    return true;
}

} // namespace Engine
