/*
 * Keeps a process-wide map from template names to builder functions and makes objects from it.
 * Instantiate looks up the builder, runs it on a detached root, and only then attaches the
 * finished tree to its parent.
 */
#include "engine/core/Template.h"

#include <map>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    // Built on first use, so a Register call made during static initialisation finds a ready map.
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}
} // namespace

void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }
void Templates::Clear() { Registry().clear(); }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Registry()) out.push_back(name);
    return out;
}

GameObject* Instantiate(const std::string& templateName, GameObject* parent) {
    auto it = Registry().find(templateName);
    if (it == Registry().end()) {
        spdlog::error("no template named '{}'", templateName);
        return nullptr;
    }
    // Name it after the last part of the template's path, as a copy.
    std::string base = templateName.substr(templateName.rfind('/') + 1);
    auto root = GameObject::CreateDetached(base);
    it->second(*root);
    // Set after the builder has run, so a name given by the builder is replaced.
    root->SetName(base + "(Clone)");
    return &GameObject::Attach(std::move(root), parent);
}

} // namespace Engine
