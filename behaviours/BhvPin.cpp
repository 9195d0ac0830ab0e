/*
 * Copies the target's world position every frame; NextChangeIn compares the two positions and
 * answers kNever once they agree.
 */
#include "behaviours/BhvPin.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace NoxUtils {

double BhvPin::NextChangeIn() const {
    return target && transform().position() != target->position() ? 0 : kNever;
}

void BhvPin::Update() {
    if (target && gameObject().activeInHierarchy()) transform().SetPosition(target->position());
}

} // namespace NoxUtils
