/*
 * Uses the children's own active flags as its state: SetDisplay rewrites every flag, and the
 * getters read them back in child order.
 */
#include "widgets/UIDisplayList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace NoxUtils {

// Children sharing a listed name all show; an empty list hides everything.
void UIDisplayList::SetDisplay(const std::vector<std::string>& names) {
    for (const auto& child : gameObject().children())
        child->SetActive(std::find(names.begin(), names.end(), child->name()) != names.end());
}

void UIDisplayList::SetDisplay(const std::vector<int>& indexes) {
    // Positions 0 and 2 show the first and third child; a position outside the row matches none.
    for (const auto& child : gameObject().children())
        child->SetActive(std::find(indexes.begin(), indexes.end(), child->siblingIndex()) != indexes.end());
}

std::vector<Engine::GameObject*> UIDisplayList::GetDisplayObjects() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& child : gameObject().children())
        if (child->activeSelf()) out.push_back(child.get());
    return out;
}

Engine::GameObject* UIDisplayList::GetDisplayFirst() const {
    for (const auto& child : gameObject().children())
        if (child->activeSelf()) return child.get();
    return nullptr;
}

void UIDisplayList::ForEachDisplayChild(const std::function<void(Engine::GameObject&)>& action) const {
    // Walks a list gathered beforehand, so the action may show or hide children without changing
    // which ones are visited.
    for (Engine::GameObject* child : GetDisplayObjects()) action(*child);
}

} // namespace NoxUtils
