#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;

// The points of a frame at which engine services run, in this order:
// Input → (Update) → Coroutines → Tweens → (LateUpdate, destruction, scene loads) → EndOfFrame.
enum class FramePhase { Input, Coroutines, Tweens, EndOfFrame };

// A part of the engine that runs once a frame at one phase (input dispatch, timed
// sequences, tweens, the preference flush …). Created on first use, lives as long as
// the runtime, and is destroyed in reverse order of creation.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    // True while it has something moving, so the window loop must keep drawing.
    virtual bool Busy() const { return false; }
    // Real seconds until it next changes something of its own accord: 0 while it changes
    // things every frame, the rest of a wait where it only waits (a timed sequence's pause, a
    // stepped tween's next step), infinity when it waits for nothing. A loop that runs frames
    // only when something changes may sleep that long.
    virtual double NextChangeIn() const;
};

// The world: scenes, time and services, advanced one frame at a time by whoever drives
// the loop (the window, the headless runner or a test). One is current at a time.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    SceneManager& scenes() { return *m_scenes; }
    TimeState& time() { return m_time; }

    // One frame of `dt` game seconds; `realDt` is the real time that passed (the same as
    // dt when negative, as in headless runs).
    void Step(float dt, float realDt = -1);
    // Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void Advance(float seconds, float frameDt = 1.f / 60.f);
    bool inFrame() const { return m_inFrame; }
    // True while a frame or any engine callback is running.
    bool dispatching() const { return m_inFrame || m_dispatchDepth > 0; }

    // Something moves: a service is busy, a running component changes things of its own
    // accord, or frames were asked for.
    bool Busy() const;
    // Real seconds until the next frame that something needs: the soonest of the services'
    // NextChangeIn and that of the components the frame runs (Component::NextChangeIn); 0
    // while something moves every frame, infinity when nothing waits for time.
    double NextChangeIn() const;
    // Keeps the window loop drawing for the next `frames` frames, for what is neither a
    // service nor a component.
    void RequestFrames(int frames = 1);

    void SetApplicationPause(bool paused);
    bool applicationPaused() const { return m_paused; }
    // Tells every component the application quits.
    void NotifyQuit();

    template <class T>
    T& Service() {
        auto it = m_serviceIndex.find(typeid(T));
        if (it != m_serviceIndex.end()) return static_cast<T&>(*m_services[it->second]);
        auto service = std::make_unique<T>();
        T& ref = *service;
        m_serviceIndex.emplace(typeid(T), m_services.size());
        m_services.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = m_serviceIndex.find(typeid(T));
        return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(m_services[it->second].get());
    }

    // --- used by the object model
    // Something the frame's walks depend on changed: an object's activation, its components or
    // children, a component's running or started state, a destruction asked for, the loaded
    // scenes. The walks collect their lists again after any such change.
    static void NoteTreeChange() { ++s_treeVersion; }
    void QueueStart(Component& c);
    void QueueDestroy(Object& o);
    void FlushDestroyQueue();
    // Takes an object that DestroyImmediate has finished with. While engine callbacks are
    // on the stack (a frame, an activation, a teardown) its memory is kept until they
    // return, so a callback may destroy the very object it runs on.
    void Bury(std::unique_ptr<Object> dead);

    // Marks engine callbacks being on the stack for as long as it lives.
    class Dispatch {
    public:
        Dispatch();
        ~Dispatch();
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        Runtime* m_runtime;
    };

private:
    void RunPhase(FramePhase phase);
    void RunStarts();
    void WalkUpdate(bool late);
    // Every component that has had OnEnable and not OnDisable, in hierarchy order.
    void CollectRunning(std::vector<Component*>& out, bool startedOnly);
    static void CollectFrom(GameObject& g, std::vector<Component*>& out, bool startedOnly);
    // The started running components whose class has an Update, and those that have a
    // LateUpdate, in hierarchy order.
    static void CollectHooked(GameObject& g, std::vector<Component*>& updates,
                              std::vector<Component*>& lates);
    static bool StillRunning(const Component* c);
    // Collects the update walks' lists again when the tree changed since they were collected.
    void RefreshWalks() const;
    // The soonest Component::NextChangeIn of the components the walks run.
    double ComponentsNextChangeIn() const;
    // A scene load waits to be built or activated at the end of the next frame.
    bool LoadPending() const;

    TimeState m_time;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<std::unique_ptr<RuntimeService>> m_services;
    std::unordered_map<std::type_index, size_t> m_serviceIndex;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    // What the update walks visit, as collected when the tree was last at s_treeVersion
    // m_walkVersion: a walk on an unchanged tree would collect the same lists again.
    mutable std::vector<Component*> m_updateWalk;
    mutable std::vector<Component*> m_lateWalk;
    mutable uint64_t m_walkVersion = 0;
    inline static uint64_t s_treeVersion = 1;
    Runtime* m_previous = nullptr;
    int m_dispatchDepth = 0;
    int m_requestedFrames = 0;
    bool m_inFrame = false;
    bool m_paused = false;
};

} // namespace Engine
