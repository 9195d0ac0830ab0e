#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/pool/BhvEasyPool.h"

#include <map>
#include <string>

// Pools by name, each made on first use from the template registered as
// "<templateRootPath>/<poolName>", on a new object "<poolName>" under `parent`. The template's
// copy is kept hidden as the pool object's first child.
class PoolFactory {
public:
    std::map<std::string, Engine::Ref<BhvEasyPool>> pools;
    std::string templateRootPath;
    Engine::Ref<Engine::RectTransform> parent;

    PoolFactory(Engine::RectTransform* root, std::string resourceRootPath);

    // The registered pool, else one made with 3 copies in advance; null without a template.
    BhvEasyPool* GetPool(const std::string& poolName);
    BhvEasyPool* CreatePool(const std::string& poolName, int initCacheSize);
    // A copy from the named pool; null without a pool, or when `cacheMax` is not 0, nothing is
    // free and the pool already holds more than `cacheMax` children.
    Engine::GameObject* GetObjectFromPool(const std::string& poolName, int cacheMax);
    // Returns `obj` to the named pool, or destroys it when there is no such pool.
    void PutPooledObject(Engine::GameObject* obj, const std::string& name);
    void ClearAll();

private:
    BhvEasyPool* Registered(const std::string& poolName) const;
};
