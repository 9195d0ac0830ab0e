/*
 * Passes the local Euler angles through each clampData entry in order, then writes all three back
 * once.
 */
#include "behaviours/BhvAngleClamp.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void BhvAngleClamp::LateUpdate() {
    Engine::Vector3 e = transform().localEulerAngles();
    for (const ClampData& c : clampData) {
        float* angle = c.axis == ClampAxis::X ? &e.x : c.axis == ClampAxis::Z ? &e.z : &e.y;
        // With limits -30 to 30, 350 becomes -10 and stays; unwrapped, it would clamp to 30.
        if (*angle > 180) *angle -= 360;
        *angle = Engine::Mathf::Clamp(*angle, c.clampStart, c.clampEnd);
    }
    transform().SetLocalEulerAngles(e);
}

} // namespace NoxUtils
