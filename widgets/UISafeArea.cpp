/*
 * Works out edge offsets from the screen's shape or the device model and turns them into the
 * rectangle's size and anchored position. Awake applies them once, so a later change of screenSize
 * or deviceModel needs another Apply.
 */
#include "widgets/UISafeArea.h"

#include <array>
#include <string_view>

#include "engine/core/RectTransform.h"

namespace NoxUtils {

bool UISafeArea::IsTall() const {
    static constexpr std::array<std::string_view, 5> kTallModels = {"iPhone10,3", "iPhone10,6", "iPhone11,8",
                                                                    "iPhone11,2", "iPhone11,6"};
    // A height of 0 makes the ratio 0, which would pass as tall without the first test. 1080 by
    // 2160 gives exactly 0.5 and counts.
    if (screenSize.y > 0 && GetScreenRatioVertical() <= 0.5f) return true;
    for (std::string_view model : kTallModels)
        if (deviceModel == model) return true;
    return false;
}

void UISafeArea::Apply() {
    edgeRect = {};
    if (IsTall()) {
        edgeRect.top = -52;
        edgeRect.bottom = 34;
    }
    // Offsets from the anchors: the lower-left corner by (left, bottom), the upper-right by (right, top).
    Engine::RectTransform& rect = transform();
    const Engine::Vector2 offsetMin{edgeRect.left, edgeRect.bottom}, offsetMax{edgeRect.right, edgeRect.top};
    // On a tall screen the size is (0, -86); with a pivot y of 0.5 the anchored y becomes 34 - 43
    // = -9.
    const Engine::Vector2 size = offsetMax - offsetMin;
    const Engine::Vector2 pivot = rect.pivot();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
}

} // namespace NoxUtils
