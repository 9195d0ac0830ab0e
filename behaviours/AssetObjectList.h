#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace NoxUtils {

// A list of template objects kept as a resource.
struct AssetObjectList {
    std::vector<Engine::Ref<Engine::GameObject>> objectList;

    // The first template of that name, or null when there is none.
    Engine::GameObject* GetByName(const std::string& name) const {
        for (const auto& t : objectList)
            if (t && t->name() == name) return t.Get();
        return nullptr;
    }
};

} // namespace NoxUtils
