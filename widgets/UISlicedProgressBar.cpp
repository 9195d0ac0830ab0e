/*
 * Turns progress into a width on its own transform; the pivot set in Awake holds the left edge
 * still.
 */
#include "widgets/UISlicedProgressBar.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace NoxUtils {

void UISlicedProgressBar::Awake() {
    transform().SetPivot({0, 0.5f});
}

void UISlicedProgressBar::SetProgress(float value) {
    _progress = std::clamp(value, 0.f, 1.f);
    Refresh();
}

void UISlicedProgressBar::Refresh() {
    float w = maxWidth * _progress;
    // With the defaults, progress 0.01 gives 2.56, raised to 8.
    if (w != 0 && w < minWidthHide) w = minWidthHide;
    transform().SetSizeWithCurrentAnchors(true, w);
}

} // namespace NoxUtils
