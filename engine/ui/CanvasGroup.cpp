/*
 * Decides whether an object may react by walking from it up to the root, refusing at the first
 * enabled group with interactable off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIKind.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!(UIKind::Of(*c) & UIKind::CanvasGroup) || c->destroyPending()) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->enabled()) continue;
            if (!group->interactable()) return false;
            // The walk stops only after all components here are checked, so another group on this
            // object can still refuse.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

} // namespace Engine
