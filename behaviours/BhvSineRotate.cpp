/*
 * Applies a turn of v degrees on top of the saved base rotation, never on the previous frame's
 * result, so errors do not build up.
 */
#include "behaviours/BhvSineRotate.h"

#include "engine/core/RectTransform.h"

namespace NoxUtils {

void BhvSineRotate::ResetState() {
    _saveRotation = transform().localRotation();
}

void BhvSineRotate::UpdateFromPhase(float v) {
    Engine::Vector3 e;
    switch (rotateAxis) {
    case Axis::X:
        e = {v, 0, 0};
        break;
    case Axis::Y:
        e = {0, v, 0};
        break;
    // Z, and also values outside the named axes.
    default:
        e = {0, 0, v};
        break;
    }
    transform().SetLocalRotation(Engine::Quaternion::Euler(e) * _saveRotation);
}

} // namespace NoxUtils
