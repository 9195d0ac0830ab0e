/*
 * Lends out copies of one template: Put hides a copy and pushes it on the free stack, and Get pops
 * a live one or instantiates another when none is left. The constructor fills the stack through
 * Put, so the copies made in advance get OnRecyclePut before their first OnRecycleGet.
 */
#include "framework/pool/InstancePool.h"

#include "framework/pool/IPoolRecycle.h"

#include <spdlog/spdlog.h>

InstancePool::InstancePool(Engine::GameObject* cloneObject, Engine::RectTransform* parent, int cacheCount,
                           int maxPoolCount)
    : cloneObject(cloneObject), cacheCount(cacheCount), maxPoolCount(maxPoolCount), parent(parent) {
    if (!cloneObject && parent && parent->childCount() > 0) {
        this->cloneObject = &parent->GetChild(0)->gameObject();
        this->cloneObject->SetActive(false);
    }
    if (!this->cloneObject) return;
    // The bound is the constructor's parameter, which hides the member of that name. Put rewrites
    // the member with the growing child count, so the member could not serve as the bound.
    for (int i = 0; i < cacheCount; ++i) Put(&Engine::Instantiate(*this->cloneObject, Holder()));
}

Engine::GameObject* InstancePool::Get() {
    if (!cloneObject) {
        spdlog::warn("CloneObject Is Null!");
        return nullptr;
    }
    Engine::GameObject* obj = PoolSupport::PopLive(stack);
    if (!obj) obj = &Engine::Instantiate(*cloneObject, Holder());
    PoolSupport::PlaceLikeTemplate(*obj, cloneObject.Get(), Holder());
    if (auto* hook = obj->GetComponent<IPoolRecycle>()) hook->OnRecycleGet();
    return obj;
}

void InstancePool::Put(Engine::GameObject* obj) {
    if (!obj) return;
    // Told first, while the copy is still shown and in its user's place.
    if (auto* hook = obj->GetComponent<IPoolRecycle>()) hook->OnRecyclePut();
    obj->SetActive(false);
    obj->SetParent(Holder());
    PoolSupport::PushUnique(stack, *obj);
    // Counts all children of the holder: copies in use and a template kept there are included.
    if (auto* holder = Holder()) cacheCount = static_cast<int>(holder->childCount());
}

void InstancePool::PutAll() {
    Engine::GameObject* holder = Holder();
    if (!holder) return;
    std::vector<Engine::Ref<Engine::GameObject>> shown;
    // Gathered before any Put, because Put changes parents and so may disturb the child list being
    // walked.
    for (auto& child : holder->children())
        if (child->activeSelf()) shown.emplace_back(child.get());
    for (auto& obj : shown) Put(obj.Get());
}

void InstancePool::Clear(bool destroyAll) {
    if (destroyAll)
        for (auto& obj : stack)
            if (obj) Engine::Destroy(obj.Get());
    stack.clear();
}
