#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/pool/BhvEasyPool.h"
#include "framework/pool/PoolFactory.h"

namespace Engine {
class GameObject;
}

namespace NoxUtils {

class BhvParticlesCtrl;

// Hands out particle effects and other objects from pools by name, each pool made on first
// use from the template "sfx/<name>", and takes them back. Effects it hands out come back
// to the pool they came from wherever they were moved to.
class EffectManager : public Engine::Behaviour {
public:
    static EffectManager* Instace; // the current manager

    std::map<std::string, Engine::Ref<BhvEasyPool>> pools; // declared for templates; not used

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // An effect from the pool `name`, set to give itself back when it stops when `usePool`;
    // null when there is no such template, or when `cacheMax` is not 0 and the pool is full.
    BhvParticlesCtrl* GetParticles(const std::string& name, bool usePool, int cacheMax);
    Engine::GameObject* GetPooledObject(const std::string& name, bool usePool, int cacheMax);
    // The effect `poolName` placed at the origin of `root`: the one already under it, else a
    // new one. A zero scale means (1, 1, 1).
    BhvParticlesCtrl* AddParticlesAt(Engine::GameObject* root, const std::string& poolName,
                                     Engine::Vector3 scale = {});
    BhvParticlesCtrl* GetParticlesAt(Engine::GameObject* root, const std::string& poolName);
    void PutParticles(BhvParticlesCtrl* particle, const std::string& name);
    void PutPooledObject(Engine::GameObject* obj, const std::string& name);
    // Gives back the effect `poolName` under `root`, when there is one.
    void RemoveParticlesAt(Engine::GameObject* root, const std::string& poolName);
    // Gives back every shown effect at or below `root`.
    void RemoveAllParticlesAt(Engine::GameObject* root);

    PoolFactory* poolFactory() const { return m_poolFactory.get(); }

private:
    std::unique_ptr<PoolFactory> m_poolFactory;
};

} // namespace NoxUtils
