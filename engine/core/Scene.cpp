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
    Runtime::Dispatch dispatch;
    // Callbacks may destroy other roots or make new ones: every root alive at the start
    // is told, then any made meanwhile (telling one twice is harmless).
    std::vector<GameObject*> roots;
    for (auto& r : m_roots) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (r->liveness()->object) GameObject::RunDestroyCallbacks(*r);
    for (size_t i = 0; i < m_roots.size(); ++i) GameObject::RunDestroyCallbacks(*m_roots[i]);
    m_activated = false;
    // Later roots may point at earlier ones: take them down from the back.
    auto* rt = Runtime::TryCurrent();
    while (!m_roots.empty()) {
        std::unique_ptr<GameObject> root = std::move(m_roots.back());
        m_roots.pop_back();
        Runtime::NoteTreeChange();
        GameObject::MarkDead(*root);
        if (rt) rt->Bury(std::move(root));
    }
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

void SceneManager::UnloadAll() {
    m_pending.clear();
    m_active->DestroyAll();
    m_persistent->DestroyAll();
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
    m_pending.push_back({name, op, nullptr, false});
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (!op) return false;
    m_pending.back().immediate = true;
    auto* rt = Runtime::TryCurrent();
    if (!m_processing && (!rt || !rt->dispatching())) ProcessLoads();
    return true;
}

void SceneManager::SwapTo(std::unique_ptr<Scene> next) {
    std::unique_ptr<Scene> old = std::move(m_active);
    m_active = std::move(next);
    Runtime::NoteTreeChange();
    old.reset();  // the old scene's objects get OnDisable and OnDestroy
    m_active->Activate();
}

void SceneManager::ProcessLoads() {
    if (m_processing || m_pending.empty()) return;
    m_processing = true;
    // Loads asked for during this pass (by a builder, an Awake, an OnDestroy) are appended
    // to m_pending and wait for the next pass.
    std::vector<Pending> pass = std::move(m_pending);
    m_pending.clear();
    std::vector<Pending> waiting;
    for (Pending& p : pass) {
        // An async load is built in one pass and activated in a later one, so that its
        // progress can be seen; a plain LoadScene goes through at once.
        bool builtNow = false;
        if (!p.built) {
            p.built = std::make_unique<Scene>(p.name);
            // Objects created while building belong to the scene under construction.
            std::unique_ptr<Scene> current = std::move(m_active);
            m_active = std::move(p.built);
            Builder builder = m_builders[p.name];  // a copy: the builder may register scenes
            builder(*m_active);
            p.built = std::move(m_active);
            m_active = std::move(current);
            Runtime::NoteTreeChange();
            p.op->progress = 0.9f;
            builtNow = true;
        }
        if (p.op->allowSceneActivation && (p.immediate || !builtNow)) {
            SwapTo(std::move(p.built));
            p.op->progress = 1;
            p.op->isDone = true;
            if (p.op->completed) p.op->completed();
            continue;
        }
        waiting.push_back(std::move(p));
    }
    for (Pending& p : m_pending) waiting.push_back(std::move(p));
    m_pending = std::move(waiting);
    m_processing = false;
}

} // namespace Engine
