#pragma once
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A set of root objects. A scene that is not activated yet keeps its objects asleep
// (no Awake) while it is being built.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    bool activated() const { return m_activated; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    void Activate();
    void DestroyAll();

    std::string m_name;
    bool m_activated = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

// The progress of a background scene load.
struct AsyncOperation {
    float progress = 0;        // 0.9 once built and waiting for activation, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;

    // Loads at the end of this frame, or at once when called outside any frame or engine
    // callback.
    bool LoadScene(const std::string& name);
    // Builds the scene over the next frame; it replaces the current one once
    // allowSceneActivation is true. Null when the name is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& ActiveScene();
    Scene& PersistentScene() { return *m_persistent; }
    std::vector<Scene*> LoadedScenes();

    // Called by the runtime at the end of every frame.
    void ProcessLoads();

private:
    friend class Runtime;
    void SwapTo(std::unique_ptr<Scene> next);
    void UnloadAll();  // the runtime's teardown: every callback runs while scenes() still works

    std::unordered_map<std::string, Builder> m_builders;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
        bool immediate = false;  // LoadScene: activated in the pass that builds it
    };
    std::vector<Pending> m_pending;
    bool m_processing = false;
};

} // namespace Engine
