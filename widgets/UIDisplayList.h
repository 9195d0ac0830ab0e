#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// Shows a chosen subset of its children, by name or by position, and hides the rest.
class UIDisplayList : public Engine::Behaviour {
public:
    std::vector<int> _indexList; // declared for templates; not read

    void SetDisplay(const std::string& name) { SetDisplay(std::vector<std::string>{name}); }
    void SetDisplay(const std::vector<std::string>& names);
    void SetDisplay(int index) { SetDisplay(std::vector<int>{index}); }
    void SetDisplay(const std::vector<int>& indexes);

    std::vector<Engine::GameObject*> GetDisplayObjects() const;
    Engine::GameObject* GetDisplayFirst() const;
    void ForEachDisplayChild(const std::function<void(Engine::GameObject&)>& action) const;
};

} // namespace NoxUtils
