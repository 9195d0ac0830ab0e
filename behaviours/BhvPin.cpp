#include "behaviours/BhvPin.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace NoxUtils {

void BhvPin::Update() {
    if (target && gameObject().activeInHierarchy()) transform().SetPosition(target->position());
}

} // namespace NoxUtils
