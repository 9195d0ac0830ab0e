/*
 * Adds up world angles in a field and writes them back each frame, overwriting turns made by
 * others.
 */
#include "behaviours/BhvRotateAlone.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

// The angles continue from the orientation the object has when enabled.
void BhvRotateAlone::OnEnable() {
    angles = transform().eulerAngles();
}

void BhvRotateAlone::Update() {
    angles += Engine::Vector3{0, speed, 0} * Engine::Time::deltaTime();
    transform().SetEulerAngles(angles);
}

} // namespace NoxUtils
