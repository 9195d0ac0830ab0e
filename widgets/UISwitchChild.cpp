/*
 * Carries out the on or off state that the base class works out for each child, in the way action
 * selects. The lookups differ in where they search: GetChildPosition goes through the base's
 * parent and isReverse, while GetActiveChild and GetCurrentChild read this object's own transform
 * in plain order.
 */
#include "widgets/UISwitchChild.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "widgets/UIColorIndex.h"
#include "widgets/UIFrameIndex.h"

namespace NoxUtils {

void UISwitchChild::UpdateChild(Engine::RectTransform& child, bool state) {
    switch (action) {
    case ACTION::OBJECT_ACTIVE:
        child.gameObject().SetActive(state);
        break;
    case ACTION::FRAME_INDEX:
        // A child without the index component is passed over, as in the colour case below.
        if (auto* frame = child.GetComponent<UIFrameIndex>()) frame->SetIndex(state ? 1 : 0);
        break;
    case ACTION::COLOR_INDEX:
        if (auto* color = child.GetComponent<UIColorIndex>()) color->SetIndex(state ? 1 : 0);
        break;
    case ACTION::SCALE_ZERO:
        child.SetLocalScale(state ? Engine::Vector3::one() : Engine::Vector3::zero());
        break;
    default:
        break; // an action read from data that names none changes nothing
    }
}

Engine::Vector3 UISwitchChild::GetChildPosition(int i) const {
    const int n = GetMaxIndex();
    // Without children the clamp would have an upper bound of -1.
    if (n == 0) return {};
    Engine::RectTransform* child = ChildAt(Engine::Mathf::Clamp(i, 0, n - 1));
    return child ? child->position() : Engine::Vector3{};
}

Engine::RectTransform* UISwitchChild::GetActiveChild() const {
    for (int i = 0; i < transform().childCount(); ++i)
        if (Engine::RectTransform* child = transform().GetChild(i); child->gameObject().activeSelf())
            return child;
    return nullptr;
}

Engine::RectTransform* UISwitchChild::GetCurrentChild() const {
    // When counting, the current child is the last one shown: index 3 means child 2, and index 0
    // gives -1 and so null.
    const int current = mode == MODE::DISPLAY_COUNT ? _index - 1 : _index;
    if (current < 0 || current >= transform().childCount()) return nullptr;
    return transform().GetChild(current);
}

} // namespace NoxUtils
