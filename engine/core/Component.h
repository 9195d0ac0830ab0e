#pragma once
#include "engine/core/Object.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class RectTransform;
void DestroyImmediate(Object* object);

// Something attached to a GameObject. Its lifecycle: Awake when the object is first
// active, OnEnable / OnDisable as it becomes active and enabled or stops being so,
// Start before its first Update, Update and LateUpdate every frame, OnDestroy last.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other); // copies settings, never the attachment
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    RectTransform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Real seconds until its Update or LateUpdate next changes something of its own accord
    // (what is drawn, or what it tells others): 0 while it does so every frame, kNever while it
    // only follows input or what other code sets. Asked between frames of the components the
    // frame runs; the window loop sleeps until the soonest answer. The default, every frame,
    // suits a class whose Update always moves something; a class that is idle now and then says
    // so, or the window keeps drawing for it.
    virtual double NextChangeIn() const { return 0; }
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Called on a copy after a whole tree was copied; Ref fields that pointed into the
    // original tree are moved onto the copy with `ref.Remap(map)`.
    virtual void OnCloned(const CloneMap& /*map*/) {}

protected:
    // Engine-side work when the component stops running (its own coroutines end).
    virtual void OnEngineDisable() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend void DestroyImmediate(Object* object);
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Which of Update and LateUpdate its class has of its own (a class that has neither is
    // left out of the frame's walks). Unknown classes count as having both.
    enum FrameHooks : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2 };
    template <class T>
    static constexpr uint8_t FrameHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= kLateUpdateHook;
        return hooks;
    }

    void RunEnable();
    void RunDisable();
    void RunDestroy(); // OnDestroy once, and only for a component that woke

    GameObject* m_gameObject = nullptr;
    Cloner m_cloner = nullptr;
    uint8_t m_frameHooks = kUpdateHook | kLateUpdateHook;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_running = false;   // OnEnable was called and OnDisable not yet
    bool m_destroyed = false; // its destruction callbacks have run
};

} // namespace Engine
