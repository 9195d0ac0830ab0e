/*
 * Listens to every child present at Awake and funnels their clicks through OnButtonClick, which
 * records the child and raises the event that mode selects.
 */
#include "widgets/UIButtonGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace NoxUtils {

void UIButtonGroup::Awake() {
    Engine::Ref<UIButtonGroup> self(this);
    for (const auto& child : gameObject().children()) {
        Engine::Button* button = child->GetComponent<Engine::Button>();
        if (!button) button = &child->AddComponent<Engine::Button>();
        Engine::Ref<Engine::GameObject> target(child.get());
        // Added beside the button's existing listeners; the references are checked at each click
        // in case either object has gone.
        button->onClick().Add([self, target] {
            if (self && target) self->OnButtonClick(*target);
        });
    }
}

void UIButtonGroup::OnCloned(const Engine::CloneMap& map) {
    lastSelectObject.Remap(map);
}

void UIButtonGroup::OnButtonClick(Engine::GameObject& obj) {
    // Stored before the event, so listeners can already read the new selection.
    lastSelectIndex = obj.siblingIndex();
    lastSelectObject = &obj;
    if (mode == Mode::Index)
        OnButtonDownIndex.Invoke(lastSelectIndex);
    else if (mode == Mode::Name)
        OnButtonDown.Invoke(obj.name());
}

} // namespace NoxUtils
