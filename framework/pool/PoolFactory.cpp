/*
 * Finds pools by name and builds a missing one on demand under a holder object of its own. Taking
 * and returning both go through GetPool, so either can create the pool. The map holds references
 * that turn null when a pool is destroyed, and the next request then builds a new pool over the
 * old entry.
 */
#include "framework/pool/PoolFactory.h"

#include "engine/core/Template.h"
#include "framework/pool/PoolSupport.h"

#include <spdlog/spdlog.h>

PoolFactory::PoolFactory(Engine::RectTransform* root, std::string resourceRootPath)
    : templateRootPath(std::move(resourceRootPath)), parent(root) {}

BhvEasyPool* PoolFactory::Registered(const std::string& poolName) const {
    auto it = pools.find(poolName);
    return it == pools.end() ? nullptr : it->second.Get(); // a destroyed pool reads as none
}

BhvEasyPool* PoolFactory::GetPool(const std::string& poolName) {
    if (auto* pool = Registered(poolName)) return pool;
    return CreatePool(poolName, 3);
}

BhvEasyPool* PoolFactory::CreatePool(const std::string& poolName, int initCacheSize) {
    // An existing pool is returned as it is, and initCacheSize is then ignored.
    if (auto* pool = Registered(poolName)) return pool;
    std::string path = templateRootPath + "/" + poolName;
    if (!Engine::Templates::Has(path)) {
        spdlog::warn("no template '{}' for pool '{}'", path, poolName);
        return nullptr;
    }
    // Built hidden, so that the pool wakes only once its template and size are set.
    auto& holder = Engine::GameObject::Create(poolName, parent ? &parent->gameObject() : nullptr);
    holder.SetActive(false);
    Engine::GameObject* cloneObject = Engine::Instantiate(path, &holder);
    if (!cloneObject) {
        // Nothing is registered yet, so dropping the holder undoes the whole attempt and a later
        // call starts afresh.
        Engine::Destroy(&holder);
        return nullptr;
    }
    PoolSupport::RemoveCloneSuffix(*cloneObject);
    cloneObject->SetActive(false);
    auto& pool = holder.AddComponent<BhvEasyPool>();
    pool.cloneObject = cloneObject;
    pool.initCacheSize = initCacheSize;
    pools[poolName] = &pool;
    holder.SetActive(true);
    return &pool;
}

Engine::GameObject* PoolFactory::GetObjectFromPool(const std::string& poolName, int cacheMax) {
    BhvEasyPool* pool = GetPool(poolName);
    if (!pool) return nullptr;
    // With cacheMax 5 and an empty stack, a count of 5 still goes on to Get, while 6 gives null.
    if (cacheMax != 0 && pool->stack.empty() && pool->cacheCount > cacheMax) return nullptr;
    return pool->Get();
}

void PoolFactory::PutPooledObject(Engine::GameObject* obj, const std::string& name) {
    if (auto* pool = GetPool(name))
        pool->Put(obj);
    else if (obj)
        Engine::Destroy(obj);
}

void PoolFactory::ClearAll() {
    // The pools stay registered after being cleared, so later requests find the same ones.
    for (auto& [name, pool] : pools)
        if (pool) pool->ClearAll();
}
