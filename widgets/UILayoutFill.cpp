/*
 * Fits the number of children to a wanted count, by switching surplus ones off or appending copies
 * of a template, and walks the active ones in order.
 */
#include "widgets/UILayoutFill.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/pool/PoolSupport.h"

namespace NoxUtils {

void UILayoutFill::Awake() {
    if (fillAwake) FillChild(maxCount);
}

void UILayoutFill::OnCloned(const Engine::CloneMap& map) {
    templateObject.Remap(map);
}

void UILayoutFill::FillChild(int n) {
    Engine::GameObject& holder = gameObject();
    Engine::GameObject* copyFrom = templateObject ? templateObject.Get() : holder.child(0);
    if (!copyFrom) {
        spdlog::error("UILayoutFill needs a template to copy: set one on '{}'", holder.name());
        return;
    }
    const int have = static_cast<int>(holder.childCount());
    if (n <= have) {
        // With 5 children and n = 3, children 0 to 2 go on and 3 and 4 go off; a negative n hides
        // them all.
        for (int k = 0; k < have; ++k) holder.child(k)->SetActive(k < n);
        return;
    }
    for (int k = have; k < n; ++k) {
        Engine::GameObject& copy = Engine::Instantiate(*copyFrom, &holder);
        PoolSupport::RemoveCloneSuffix(copy);
    }
}

void UILayoutFill::ForEachChild(const std::function<void(int, Engine::RectTransform&)>& callback) const {
    int number = 0;
    // Hidden children take no number: with the second of three off, the callback gets 0 and 1.
    for (const auto& child : gameObject().children())
        if (child->activeSelf()) callback(number++, child->transform());
}

} // namespace NoxUtils
