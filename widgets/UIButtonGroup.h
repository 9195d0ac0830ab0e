#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// Turns clicks on any of its children into one event: the child's position among its
// siblings, or its name.
class UIButtonGroup : public Engine::Behaviour {
public:
    enum class Mode { Name = 0, Index = 1 };

    Mode mode = Mode::Index;
    Engine::UIEvent<std::string> OnButtonDown; // raised in Name mode
    Engine::UIEvent<int> OnButtonDownIndex;    // raised in Index mode
    int lastSelectIndex = -1;
    std::string lastSelectName; // kept for templates; never updated
    Engine::Ref<Engine::GameObject> lastSelectObject;

    // Gives each child a button (adding one when missing) that reports its clicks here.
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void OnButtonClick(Engine::GameObject& obj);
};

} // namespace NoxUtils
