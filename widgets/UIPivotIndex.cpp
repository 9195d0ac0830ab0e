/*
 * Sets the rectangle's pivot from a list, passing the index through ClampIndex first; SetIndex
 * leaves the pivot alone when the result is negative.
 */
#include "widgets/UIPivotIndex.h"

#include "engine/core/RectTransform.h"
#include "widgets/IUIIndex.h"

namespace NoxUtils {

Engine::Vector2 UIPivotIndex::GetPivot(int i) const {
    if (pivots.empty()) return transform().pivot();
    return pivots[ClampIndex(i, static_cast<int>(pivots.size()))];
}

void UIPivotIndex::SetIndex(int value) {
    value = ClampIndex(value, static_cast<int>(pivots.size()));
    if (value >= 0) transform().SetPivot(GetPivot(value));
    _index = value;
}

} // namespace NoxUtils
