#pragma once
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Named builders of object trees ("Cell", "prefabs/UiGameSettle", …). A builder fills a
// fresh root that is not yet in any scene, so no component wakes before the tree is whole.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
};

// A fresh copy of the named template under `parent` (the active scene when null), named
// after the template with "(Clone)". Null, with a logged error, when there is no such template.
GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

} // namespace Engine
