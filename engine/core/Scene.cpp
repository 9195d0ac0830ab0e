#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

#include <spdlog/spdlog.h>

namespace Engine {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : m_roots)
        if (r->name() == name && !r->destroyPending()) return r.get();
    return nullptr;
}

void Scene::Activate() {
    if (m_activated) return;
    m_activated = true;
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->RefreshActivation();
}

void Scene::DestroyAll() {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (!m_roots[i]->destroyPending()) GameObject::RunDestroyCallbacks(*m_roots[i]);
    // Later roots may point at earlier ones: take them down from the back.
    while (!m_roots.empty()) m_roots.pop_back();
    m_activated = false;
}

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("Untitled")), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    m_active->m_activated = true;
    m_persistent->m_activated = true;
}

SceneManager::~SceneManager() {
    m_pending.clear();
    m_active.reset();
    m_persistent.reset();
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { m_builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) const { return m_builders.count(name) > 0; }

Scene& SceneManager::ActiveScene() { return *m_active; }

std::vector<Scene*> SceneManager::LoadedScenes() { return {m_active.get(), m_persistent.get()}; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        spdlog::error("no scene named '{}'", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({name, op, nullptr});
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (!op) return false;
    auto* rt = Runtime::TryCurrent();
    if (!rt || !rt->inFrame()) ProcessLoads();
    return true;
}

void SceneManager::SwapTo(std::unique_ptr<Scene> next) {
    std::unique_ptr<Scene> old = std::move(m_active);
    m_active = std::move(next);
    old.reset();  // the old scene's objects get OnDisable and OnDestroy
    m_active->Activate();
}

void SceneManager::ProcessLoads() {
    // A load waits one pass between being built and being activated, so that its
    // progress can be seen; a plain LoadScene goes through at once.
    for (size_t i = 0; i < m_pending.size();) {
        Pending& p = m_pending[i];
        if (!p.built) {
            p.built = std::make_unique<Scene>(p.name);
            // Objects created while building belong to the scene under construction.
            std::unique_ptr<Scene> current = std::move(m_active);
            m_active = std::move(p.built);
            m_builders[p.name](*m_active);
            p.built = std::move(m_active);
            m_active = std::move(current);
            p.op->progress = 0.9f;
        }
        if (p.op->allowSceneActivation) {
            auto op = p.op;
            auto built = std::move(p.built);
            m_pending.erase(m_pending.begin() + static_cast<long>(i));
            SwapTo(std::move(built));
            op->progress = 1;
            op->isDone = true;
            if (op->completed) op->completed();
            continue;
        }
        ++i;
    }
}

} // namespace Engine
