/*
 * Rotates both the object's offset from the pivot and its orientation by the same step.
 */
#include "behaviours/BhvRotateAround.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

void BhvRotateAround::Update() {
    if (!pivot || rotateAxis.sqrMagnitude() == 0) return;
    Engine::RectTransform& t = transform();
    const Engine::Quaternion q = Engine::Quaternion::AngleAxis(speed * Engine::Time::deltaTime(), rotateAxis);
    const Engine::Vector3 centre = pivot->position();
    // The offset is turned, not the position itself, so the distance to the pivot is kept.
    t.SetPosition(centre + q * (t.position() - centre));
    t.SetEulerAngles((q * t.rotation()).eulerAngles());
}

} // namespace NoxUtils
