#pragma once

namespace Engine {

class RectTransform;

// The sizes layout groups and size fitters work with, gathered from the layout elements
// of an object (axis 0 is horizontal, 1 vertical).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout group should leave this object alone.
    static bool IgnoresLayout(const RectTransform& rect);
    // Runs the layout controllers of this subtree now, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace Engine
