#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class RectTransform;
class Scene;

// A named node of a scene: an own active flag, components and children. Every object
// lives on the UI canvas, so its transform is a RectTransform. A parent owns its children
// and a scene owns its roots.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new object under `parent`, or a root of the active scene when there is none.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // A new object that belongs nowhere yet: it is not active in any hierarchy (no Awake)
    // until it is attached. Templates are built this way.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Gives a detached object to a parent (or to the active scene when null).
    static GameObject& Attach(std::unique_ptr<GameObject> object, GameObject* parent,
                              bool worldPositionStays = false);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    RectTransform& transform() const { return *m_transform; }
    Scene* scene() const;

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_inHierarchy; }
    void SetActive(bool active);

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->m_frameHooks = Component::FrameHooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T>)
            c->m_cloner = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyPending()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyPending()) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_inHierarchy) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : m_children)
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->m_parent)
            if (includeInactive || g->m_inHierarchy)
                if (auto p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // --- hierarchy
    GameObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    GameObject* child(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    // A descendant by path of names ("BtnChange/Text"); inactive ones included.
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first; inactive ones included.
    GameObject* FindDeep(std::string_view name) const;
    // An active object by name or path in any loaded scene.
    static GameObject* FindInScenes(std::string_view nameOrPath);
    bool IsChildOf(const GameObject& ancestor) const;

    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Marks this object to live in the scene that survives scene loads.
    void DontDestroyOnLoad();

private:
    friend class Component;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend class RectTransform;

    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActivation();
    void ActivateTree(bool parentActive);
    bool ParentActive() const;
    std::unique_ptr<GameObject> Detach();
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;
    static void RunDestroyCallbacks(GameObject& root);
    static void MarkDead(GameObject& root);  // every Ref into the tree reads empty from now on
    friend void DestroyImmediate(Object* object);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_inHierarchy) return;
        for (auto p : GetComponents<T>()) out.push_back(p);
        for (auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }
    friend GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays);

    std::string m_name;
    bool m_active = true;
    bool m_inHierarchy = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on roots
    RectTransform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

// Deferred destruction: the object goes at the end of the frame, so a callback may
// destroy the object it runs on. A destroyed GameObject takes its children along.
void Destroy(Object* object);
void Destroy(Object& object);
// Destruction now. Only for the few places that cannot wait for the frame's end.
void DestroyImmediate(Object* object);

// An independent copy of `original` and its children (named with "(Clone)"), whose
// internal references point into the copy.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

} // namespace Engine
