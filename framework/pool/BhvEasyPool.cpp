/*
 * Hands out copies of a template object and takes them back for reuse. Awake or Init settles the
 * template and fills the free stack by making copies and passing each through Put. Get pops from
 * that stack and makes a new copy only when it yields nothing; Put hides the object, moves it
 * under the pool and pushes it back. FillChild uses both to bring another object's child count to
 * a target.
 */
#include "framework/pool/BhvEasyPool.h"

#include <spdlog/spdlog.h>

void BhvEasyPool::Awake() {
    if (!cloneObject) TakeFirstChildAsTemplate();
    // A pool that already holds more children than it would make is taken as filled.
    if (initCacheSize >= 1 && initCacheSize >= static_cast<int>(gameObject().childCount()))
        MakeCopies(initCacheSize);
}

void BhvEasyPool::OnDestroy() {
    stack.clear();
}

void BhvEasyPool::OnCloned(const Engine::CloneMap& map) {
    cloneObject.Remap(map);
    for (auto& obj : stack) obj.Remap(map);
}

void BhvEasyPool::TakeFirstChildAsTemplate() {
    // When this yields no object the pool has no template, and MakeCopy later logs that and
    // returns null.
    cloneObject = gameObject().child(0);
    if (cloneObject) cloneObject->SetActive(false);
}

Engine::GameObject* BhvEasyPool::MakeCopy() {
    if (!cloneObject) {
        spdlog::error("pool '{}' has no template to copy", gameObject().name());
        return nullptr;
    }
    auto& copy = Engine::Instantiate(*cloneObject, &gameObject());
    PoolSupport::RemoveCloneSuffix(copy);
    return &copy;
}

void BhvEasyPool::MakeCopies(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = MakeCopy();
        // Stops at the first failure, so a missing template is logged once rather than once per
        // copy.
        if (!copy) return;
        Put(copy);
    }
}

Engine::GameObject* BhvEasyPool::Get() {
    Engine::GameObject* obj = PoolSupport::PopLive(stack);
    if (!obj) obj = MakeCopy();
    if (!obj) return nullptr;
    PoolSupport::PlaceLikeTemplate(*obj, cloneObject.Get(), &gameObject());
    if (auto* hook = obj->GetComponent<IPoolRecycle>()) hook->OnRecycleGet();
    return obj;
}

void BhvEasyPool::Put(Engine::GameObject* obj) {
    if (!obj) return;
    // The hook runs before Put hides or moves the object, so it still sees the state the user left
    // it in.
    if (auto* hook = obj->GetComponent<IPoolRecycle>()) hook->OnRecyclePut();
    obj->SetActive(false);
    obj->SetParent(&gameObject());
    PoolSupport::PushUnique(stack, *obj);
    cacheCount = static_cast<int>(gameObject().childCount());
}

void BhvEasyPool::Put(Engine::GameObject* obj, float time) {
    StartCoroutine(PutLater(obj, time));
}

Engine::Coroutine BhvEasyPool::PutLater(Engine::Ref<Engine::GameObject> obj, float time) {
    co_await Engine::WaitForSeconds{time};
    // The reference is read only after the wait; if it is null by then, Put does nothing.
    Put(obj.Get());
}

void BhvEasyPool::PutAll() {
    // Collected before any Put, because Put reparents children and would disturb the list being
    // walked.
    std::vector<Engine::Ref<Engine::GameObject>> shown;
    for (auto& child : gameObject().children())
        if (child->activeSelf()) shown.emplace_back(child.get());
    for (auto& obj : shown) Put(obj.Get());
}

void BhvEasyPool::ClearAll() {
    // Emptied first, so a later Get cannot hand out a copy that is about to be destroyed.
    stack.clear();
    std::vector<Engine::GameObject*> copies;
    for (auto& child : gameObject().children())
        if (child.get() != cloneObject.Get()) copies.push_back(child.get());
    for (auto* copy : copies) Engine::Destroy(copy);
}

void BhvEasyPool::Init(Engine::GameObject* cloneObject, int initCacheSize) {
    if (!cloneObject) {
        TakeFirstChildAsTemplate();
        // The parameter hides the member of the same name, so the template just found is copied
        // into it before the shared assignment below.
        cloneObject = this->cloneObject.Get();
    }
    this->cloneObject = cloneObject;
    this->initCacheSize = initCacheSize;
    MakeCopies(initCacheSize);
}

void BhvEasyPool::FillChild(Engine::RectTransform* layout, int maxCount) {
    if (!layout) {
        spdlog::error("pool '{}': FillChild needs a layout", gameObject().name());
        return;
    }
    Engine::GameObject& holder = layout->gameObject();
    int count = static_cast<int>(holder.childCount());
    if (count > maxCount) {
        std::vector<Engine::Ref<Engine::GameObject>> extra;
        // The first children stay: with 5 present and a limit of 3, indexes 3 and 4 go back. A
        // negative limit counts as 0.
        for (int i = std::max(maxCount, 0); i < count; ++i) extra.emplace_back(holder.child(i));
        // Works from the collected list because each Put moves a child out of the holder and
        // shifts the indexes after it.
        for (auto& obj : extra) {
            obj->SetActive(false);
            Put(obj.Get());
        }
        return;
    }
    for (int i = count; i < maxCount; ++i) {
        Engine::GameObject* obj = Get();
        // Without a template no further copy can come, so the layout keeps the children it has.
        if (!obj) return;
        PoolSupport::RemoveCloneSuffix(*obj);
        obj->SetParent(&holder, false);
    }
}
