#include "behaviours/BhvCircleLayout.h"

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"

namespace NoxUtils {

void BhvCircleLayout::Layout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    if (n == 0) return;
    const float step = mode == ModeEnum::FixedStep ? spacing : ONE_CIRCLE / static_cast<float>(n);
    const bool vertical = circleAxis == CircleAxis::Vertical;
    const Engine::Vector3 axis = vertical ? BhvMath::kForward : BhvMath::kUp;
    const Engine::Vector3 start = vertical ? BhvMath::kUp : BhvMath::kForward;
    const Engine::Vector3 c = t.position();
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        const Engine::Quaternion q =
            Engine::Quaternion::AngleAxis(step * static_cast<float>(i) + offset, axis);
        child->SetPosition(c + (q * start) * radius);
        if (lookAtToPivot) {
            const Engine::Vector3 out = child->position() - c;
            if (out.sqrMagnitude() > 0)
                child->SetEulerAngles(BhvMath::LookRotation(out.normalized()).eulerAngles());
        }
    }
}

} // namespace NoxUtils
