/*
 * Sets the children on a circle about the object's world position. Place is the single source of
 * each child's goal: Layout applies it, and NextChangeIn measures how far the children are from
 * it, so the two can't disagree. The circle's axes are world axes, so turning the object doesn't
 * turn the circle.
 */
#include "behaviours/BhvCircleLayout.h"

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace NoxUtils {

// The result tells whether the child's rotation is part of the layout; when false, `euler` is left
// unwritten and callers must not use it.
bool BhvCircleLayout::Place(int i, Engine::Vector3& position, Engine::Vector3* euler) const {
    const Engine::RectTransform& t = transform();
    const int n = t.childCount();
    const float step = mode == ModeEnum::FixedStep ? spacing : ONE_CIRCLE / static_cast<float>(n);
    const bool vertical = circleAxis == CircleAxis::Vertical;
    const Engine::Vector3 axis = vertical ? BhvMath::kForward : BhvMath::kUp;
    const Engine::Vector3 start = vertical ? BhvMath::kUp : BhvMath::kForward;
    const Engine::Vector3 c = t.position();
    // In FixedStep mode with spacing 30 and offset 10, child 2 stands at 70 degrees. A quarter
    // turn leads from forward to +x when horizontal, and from up to -x when vertical.
    const Engine::Quaternion q = Engine::Quaternion::AngleAxis(step * static_cast<float>(i) + offset, axis);
    position = c + (q * start) * radius;
    if (!lookAtToPivot) return false;
    const Engine::Vector3 out = position - c;
    // A radius of 0 puts the child on the centre, where no direction leads outwards.
    if (out.sqrMagnitude() <= 0) return false;
    if (euler) *euler = BhvMath::LookRotation(out.normalized()).eulerAngles();
    return true;
}

void BhvCircleLayout::Layout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        Engine::Vector3 position, euler;
        const bool turns = Place(i, position, &euler);
        child->SetPosition(position);
        if (turns) child->SetEulerAngles(euler);
    }
}

double BhvCircleLayout::NextChangeIn() const {
    constexpr float kClose = 1e-3f, kDegrees = 0.01f;
    const Engine::RectTransform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const Engine::RectTransform* child = t.GetChild(i);
        Engine::Vector3 position, euler;
        const bool turns = Place(i, position, &euler);
        if ((child->position() - position).magnitude() > kClose) return 0;
        // A rotation the layout doesn't set must not count as a difference, or a child turned by
        // other code would ask for updates for ever.
        if (!turns) continue;
        const Engine::Vector3 e = child->eulerAngles();
        if (std::fabs(Engine::Mathf::DeltaAngle(e.x, euler.x)) > kDegrees ||
            std::fabs(Engine::Mathf::DeltaAngle(e.y, euler.y)) > kDegrees ||
            std::fabs(Engine::Mathf::DeltaAngle(e.z, euler.z)) > kDegrees)
            return 0;
    }
    return kNever;
}

} // namespace NoxUtils
