#pragma once
#include "engine/math/Vector.h"
#include "widgets/IUIIndex.h"
#include "widgets/UISwitchBase.h"

namespace NoxUtils {

// Shows one child, or the first n children, of a parent. The settings screen's two-child
// sound and music switches are these: index 0 shows "on", 1 shows "off".
class UISwitchChild : public UISwitchBase, public IUIIndex {
public:
    // What switching a child on or off does to it.
    enum class ACTION {
        OBJECT_ACTIVE = 0, // activates or deactivates it
        FRAME_INDEX = 1,   // its UIFrameIndex shows frame 1 or 0
        COLOR_INDEX = 2,   // its UIColorIndex shows colour 1 or 0
        SCALE_ZERO = 3,    // its scale is one or zero
    };

    ACTION action = ACTION::OBJECT_ACTIVE;

    int index() const override { return UISwitchBase::index(); }
    void SetIndex(int value) override { UISwitchBase::SetIndex(value); }

    // The world position of child i (clamped, counted from the last when isReverse), or
    // (0, 0, 0) when there are no children.
    Engine::Vector3 GetChildPosition(int i) const;
    // The first active child of this object's own transform, or null.
    Engine::RectTransform* GetActiveChild() const;
    // The child of this object's own transform at the current child position (the index, or
    // the index − 1 when counting shown children), or null.
    Engine::RectTransform* GetCurrentChild() const;

protected:
    void UpdateChild(Engine::RectTransform& child, bool state) override;
};

} // namespace NoxUtils
