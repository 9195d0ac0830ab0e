/*
 * Moves a transform to the list entry at the clamped index; Awake settles which transform that is
 * and sets the flag without which SetIndex only stores the index.
 */
#include "widgets/UIPositionIndex.h"

#include "engine/core/RectTransform.h"
#include "widgets/IUIIndex.h"

namespace NoxUtils {

void UIPositionIndex::Awake() {
    if (!targetTransform) targetTransform = &transform();
    afterAwake = true;
}

void UIPositionIndex::OnCloned(const Engine::CloneMap& map) {
    targetTransform.Remap(map);
}

void UIPositionIndex::SetIndex(int value) {
    value = ClampIndex(value, static_cast<int>(postions.size()));
    if (afterAwake && value >= 0 && targetTransform) targetTransform->SetLocalPosition(postions[value]);
    _index = value;
}

} // namespace NoxUtils
