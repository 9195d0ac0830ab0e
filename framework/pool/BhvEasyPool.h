#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/pool/PoolSupport.h"

// A pool of hidden copies of one template, kept as children of the pool's own object. Get()
// takes the most recently returned copy (or makes one), Put() hides a copy and keeps it again.
class BhvEasyPool : public Engine::Behaviour {
public:
    // A hook for a component on a pooled object: told when the object is taken and returned.
    class IPoolRecycle {
    public:
        virtual ~IPoolRecycle() = default;
        virtual void OnRecycleGet() = 0;
        virtual void OnRecyclePut() = 0;
    };

    Engine::Ref<Engine::GameObject> cloneObject; // the template; the first child when not set
    PoolSupport::FreeStack stack;                // free copies, the last returned on top
    int cacheCount = 0;                          // children of the pool's object, recounted at every Put
    int initCacheSize = 5;                       // copies made in advance

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Null only when the pool has no template to copy.
    Engine::GameObject* Get();
    void Put(Engine::GameObject* obj);
    // Put(obj) after `time` seconds of game time.
    void Put(Engine::GameObject* obj, float time);
    // Returns every shown child of the pool's object.
    void PutAll();
    // Forgets the free copies and destroys every child but the template.
    void ClearAll();
    // Sets the template (the first child when null) and makes `initCacheSize` more copies.
    void Init(Engine::GameObject* cloneObject, int initCacheSize);
    // Makes `layout` hold exactly `maxCount` children, taking from or returning to this pool.
    void FillChild(Engine::RectTransform* layout, int maxCount);

private:
    void TakeFirstChildAsTemplate();
    // A fresh copy of the template under the pool's object, "(Clone)" removed; null without one.
    Engine::GameObject* MakeCopy();
    // `count` fresh copies, each returned with Put.
    void MakeCopies(int count);
    Engine::Coroutine PutLater(Engine::Ref<Engine::GameObject> obj, float time);
};
