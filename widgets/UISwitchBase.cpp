/*
 * SetIndex clamps the index to what the mode allows, and Apply then gives every child a state
 * through the subclass's UpdateChild. Children are read afresh from the parent on each call, so
 * added or removed ones count from the next SetIndex.
 */
#include "widgets/UISwitchBase.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void UISwitchBase::Awake() {
    if (!parent) parent = &transform();
}

void UISwitchBase::OnCloned(const Engine::CloneMap& map) {
    parent.Remap(map);
}

Engine::RectTransform& UISwitchBase::Parent() const {
    return parent ? *parent : transform();
}

int UISwitchBase::GetMaxIndex() const {
    return Parent().childCount();
}

Engine::RectTransform* UISwitchBase::ChildAt(int i) const {
    const int n = GetMaxIndex();
    if (i < 0 || i >= n) return nullptr;
    // With four children reversed, position 0 is child 3 and position 3 is child 0.
    return Parent().GetChild(isReverse ? n - 1 - i : i);
}

void UISwitchBase::SetIndex(int value) {
    const int n = GetMaxIndex();
    value = Engine::Mathf::Clamp(value, 0, mode == MODE::SELECT_ONE ? n - 1 : n);
    // The index is stored after the children are updated, so an UpdateChild that reads index()
    // still sees the previous one.
    Apply(value);
    _index = value;
}

void UISwitchBase::Apply(int value) {
    const int n = GetMaxIndex();
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = ChildAt(i);
        if (!child) continue;
        bool state = false;
        // For index 2 of four children, SELECT_ONE turns on position 2, DISPLAY_COUNT 0 and 1,
        // HIDE_COUNT 2 and 3.
        switch (mode) {
        case MODE::SELECT_ONE:
            state = i == value;
            break;
        case MODE::DISPLAY_COUNT:
            state = i < value;
            break;
        case MODE::HIDE_COUNT:
            state = i >= value;
            break;
        default:
            break; // a mode read from data that names none: every child off
        }
        UpdateChild(*child, state);
    }
}

} // namespace NoxUtils
