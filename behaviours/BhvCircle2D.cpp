#include "behaviours/BhvCircle2D.h"

#include <cmath>

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void BhvCircle2D::Layout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        const float angle =
            (offsetAngle + 360.f / static_cast<float>(n) * static_cast<float>(i)) * Engine::Mathf::Deg2Rad;
        const Engine::Vector3 p{std::cos(angle) * radius, 0, std::sin(angle) * radius};
        child->SetLocalPosition(p);
        const float yaw = lookAtToPivot ? BhvMath::SignedAngle(BhvMath::kForward, p, BhvMath::kUp) : 0;
        child->SetLocalEulerAngles({0, yaw, 0});
    }
}

} // namespace NoxUtils
