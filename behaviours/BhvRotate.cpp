/*
 * Turns the object by a step scaled with the frame time, so the rate does not depend on the frame
 * rate.
 */
#include "behaviours/BhvRotate.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

void BhvRotate::Update() {
    const Engine::Quaternion step = Engine::Quaternion::Euler(angle * Engine::Time::deltaTime());
    Engine::RectTransform& t = transform();
    // Multiplied on the left, the step turns about the world's axes; on the right, about the
    // object's own.
    if (space == Space::World)
        t.SetEulerAngles((step * t.rotation()).eulerAngles());
    else
        t.SetLocalRotation(t.localRotation() * step);
}

} // namespace NoxUtils
