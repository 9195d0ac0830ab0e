/*
 * Spreads the children round a circle in local space. Place works out one child's spot and yaw
 * without touching it; Layout writes these values, and NextChangeIn compares the children with the
 * same values to tell whether an update would change something.
 */
#include "behaviours/BhvCircle2D.h"

#include <cmath>

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

Engine::Vector3 BhvCircle2D::Place(int i, float& yaw) const {
    const int n = transform().childCount();
    // The angle runs from the x axis towards z: with 4 children and no offset, child 1 is at 90
    // degrees, (0, 0, radius). Callers loop over the children, so n is at least 1 here.
    const float angle =
        (offsetAngle + 360.f / static_cast<float>(n) * static_cast<float>(i)) * Engine::Mathf::Deg2Rad;
    const Engine::Vector3 p{std::cos(angle) * radius, 0, std::sin(angle) * radius};
    // Yaw counts from the z axis instead, so a child on the +x side gets 90.
    yaw = lookAtToPivot ? BhvMath::SignedAngle(BhvMath::kForward, p, BhvMath::kUp) : 0;
    return p;
}

void BhvCircle2D::Layout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        float yaw = 0;
        child->SetLocalPosition(Place(i, yaw));
        child->SetLocalEulerAngles({0, yaw, 0});
    }
}

double BhvCircle2D::NextChangeIn() const {
    constexpr float kClose = 1e-3f, kDegrees = 0.01f;
    const Engine::RectTransform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const Engine::RectTransform* child = t.GetChild(i);
        float yaw = 0;
        if ((child->localPosition() - Place(i, yaw)).magnitude() > kClose) return 0;
        const Engine::Vector3 e = child->localEulerAngles();
        // DeltaAngle compares round the circle, so 359.995 and 0 count as equal.
        if (std::fabs(Engine::Mathf::DeltaAngle(e.x, 0)) > kDegrees ||
            std::fabs(Engine::Mathf::DeltaAngle(e.y, yaw)) > kDegrees ||
            std::fabs(Engine::Mathf::DeltaAngle(e.z, 0)) > kDegrees)
            return 0;
    }
    return kNever;
}

} // namespace NoxUtils
