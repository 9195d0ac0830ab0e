/*
 * Intersects a ray with a box that may be turned and scaled, by bringing the ray into the box's
 * local space. The loop narrows one entry and exit interval over the three axes and remembers
 * which face was entered last. The hit is then carried back to world space, and the caller's hit
 * is written only on success.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/RectTransform.h"
#include "engine/physics/RaycastHit.h"

#include <cmath>
#include <limits>

namespace Engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    // In local space the box is axis-aligned: a slab test there, distances measured back in world space.
    Matrix4x4 toLocal = transform().worldToLocalMatrix();
    Vector3 o = toLocal.MultiplyPoint(ray.origin), d = toLocal.MultiplyVector(ray.direction);
    float o3[3] = {o.x, o.y, o.z}, d3[3] = {d.x, d.y, d.z};
    float lo[3] = {center.x - std::fabs(size.x) / 2, center.y - std::fabs(size.y) / 2,
                   center.z - std::fabs(size.z) / 2};
    float hi[3] = {center.x + std::fabs(size.x) / 2, center.y + std::fabs(size.y) / 2,
                   center.z + std::fabs(size.z) / 2};
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses outright or is not limited by them;
        // dividing would give infinities or NaN.
        if (d3[i] == 0) {
            if (o3[i] < lo[i] || o3[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o3[i]) / d3[i], t2 = (hi[i] - o3[i]) / d3[i];
        float s = -1;
        // After the swap t1 is the entry. Going along +x from -2 at a unit box gives 1.5 and 2.5,
        // so it enters the low face with normal -x.
        if (t1 > t2) std::swap(t1, t2), s = 1;
        if (t1 > tNear) tNear = t1, axis = i, sign = s;
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // The box lies wholly behind the origin, or the direction is zero and no face was entered.
    if (tFar < 0 || axis < 0) return false;
    float t = tNear >= 0 ? tNear : 0; // a ray starting inside hits at once
    Vector3 localPoint = o + d * t;
    Vector3 worldPoint = transform().TransformPoint(localPoint);
    float distance = Vector3::Distance(ray.origin, worldPoint);
    if (distance > maxDistance) return false;
    Vector3 localNormal;
    (axis == 0 ? localNormal.x : axis == 1 ? localNormal.y : localNormal.z) = sign;
    hit.point = worldPoint;
    hit.normal = transform().localToWorldMatrix().MultiplyVector(localNormal).normalized();
    hit.distance = distance;
    hit.collider = this;
    return true;
}

} // namespace Engine
