#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/pool/PoolSupport.h"

// A plain pool of copies of one template, kept hidden under a parent transform. Copies keep
// their "(Clone)" names. Hooks: the top-level IPoolRecycle.
class InstancePool {
public:
    Engine::Ref<Engine::GameObject> cloneObject;
    PoolSupport::FreeStack stack;
    int cacheCount = 3;
    int maxPoolCount = -1; // kept for callers; the pool does not cap itself
    Engine::Ref<Engine::RectTransform> parent;

    // Without a template, the parent's first child becomes it (hidden). Makes `cacheCount` copies.
    InstancePool(Engine::GameObject* cloneObject, Engine::RectTransform* parent, int cacheCount = 3,
                 int maxPoolCount = -1);

    Engine::GameObject* Get();
    void Put(Engine::GameObject* obj);
    void PutAll();
    // Destroys the free copies when `destroyAll`; forgets them either way.
    void Clear(bool destroyAll);

private:
    Engine::GameObject* Holder() const { return parent ? &parent->gameObject() : nullptr; }
};
