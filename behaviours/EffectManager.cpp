/*
 * Lends objects from named pools and takes them back. Requests go through m_poolFactory, which
 * exists only after Awake; until then they return null and returns do nothing. Effects are also
 * marked with their pool's name, which RemoveAllParticlesAt later uses to return each one to its
 * own pool.
 */
#include "behaviours/EffectManager.h"

#include "behaviours/BhvParticlesCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/pool/PoolSupport.h"

namespace NoxUtils {

EffectManager* EffectManager::Instace = nullptr;

void EffectManager::Awake() {
    Instace = this;
    m_poolFactory = std::make_unique<PoolFactory>(&transform(), "sfx");
}

// Cleared only if still pointing here, so a manager that woke later stays current.
void EffectManager::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

void EffectManager::OnCloned(const Engine::CloneMap&) {
    m_poolFactory.reset(); // a copy makes its own pools when it wakes
}

BhvParticlesCtrl* EffectManager::GetParticles(const std::string& name, bool usePool, int cacheMax) {
    if (!m_poolFactory) return nullptr;
    Engine::GameObject* obj = m_poolFactory->GetObjectFromPool(name, cacheMax);
    if (!obj) return nullptr;
    // The methods that look under a root find an effect by its pool name, so the object has to
    // carry the plain name.
    PoolSupport::RemoveCloneSuffix(*obj);
    auto* ctrl = obj->GetComponent<BhvParticlesCtrl>();
    if (!ctrl) ctrl = &obj->AddComponent<BhvParticlesCtrl>();
    // Whatever controller the effect brought, it goes back to this pool: once moved under
    // another object, the pool is no longer above it to be found.
    ctrl->fromEffectManager = true;
    ctrl->m_poolName = name;
    ctrl->SetAutoRecycle(usePool);
    return ctrl;
}

// The flag is ignored: nothing here arranges an automatic return, so the caller gives the object
// back with PutPooledObject.
Engine::GameObject* EffectManager::GetPooledObject(const std::string& name, bool, int cacheMax) {
    if (!m_poolFactory) return nullptr;
    Engine::GameObject* obj = m_poolFactory->GetObjectFromPool(name, cacheMax);
    if (obj) PoolSupport::RemoveCloneSuffix(*obj);
    return obj;
}

BhvParticlesCtrl* EffectManager::AddParticlesAt(Engine::GameObject* root, const std::string& poolName,
                                                Engine::Vector3 scale) {
    if (!root) return nullptr;
    BhvParticlesCtrl* ctrl = nullptr;
    // A child of that name without a controller is passed over, and a pooled effect is used
    // instead.
    if (Engine::GameObject* child = root->Find(poolName)) ctrl = child->GetComponent<BhvParticlesCtrl>();
    // Gives itself back when it stops, with no limit on the pool.
    if (!ctrl) ctrl = GetParticles(poolName, true, 0);
    if (!ctrl) return nullptr;
    Engine::RectTransform& t = ctrl->transform();
    t.SetParent(&root->transform(), false);
    t.SetLocalScale(scale == Engine::Vector3{} ? Engine::Vector3::one() : scale);
    t.SetLocalPosition({});
    t.SetLocalEulerAngles({});
    return ctrl;
}

// Unlike AddParticlesAt, an effect already there is returned with its position, scale and angles
// untouched.
BhvParticlesCtrl* EffectManager::GetParticlesAt(Engine::GameObject* root, const std::string& poolName) {
    if (!root) return nullptr;
    if (Engine::GameObject* child = root->Find(poolName))
        if (auto* ctrl = child->GetComponent<BhvParticlesCtrl>()) return ctrl;
    return AddParticlesAt(root, poolName, {});
}

void EffectManager::PutParticles(BhvParticlesCtrl* particle, const std::string& name) {
    if (particle) PutPooledObject(&particle->gameObject(), name);
}

// Without a pool for the name, the object is left where it is.
void EffectManager::PutPooledObject(Engine::GameObject* obj, const std::string& name) {
    if (!obj || !m_poolFactory) return;
    if (BhvEasyPool* pool = m_poolFactory->GetPool(name)) pool->Put(obj);
}

void EffectManager::RemoveParticlesAt(Engine::GameObject* root, const std::string& poolName) {
    if (!root || root->childCount() == 0) return;
    if (Engine::GameObject* child = root->Find(poolName)) PutPooledObject(child, poolName);
}

void EffectManager::RemoveAllParticlesAt(Engine::GameObject* root) {
    if (!root) return;
    // Gathered first, because putting an effect back can change the hierarchy being searched. The
    // Refs let the loop skip one that was destroyed in the meantime.
    std::vector<Engine::Ref<BhvParticlesCtrl>> shown;
    for (BhvParticlesCtrl* ctrl : root->GetComponentsInChildren<BhvParticlesCtrl>(false))
        shown.emplace_back(ctrl);
    // An effect that was not handed out by GetParticles has no pool name; its object's name serves
    // instead.
    for (auto& ctrl : shown)
        if (ctrl)
            PutParticles(ctrl.Get(), ctrl->poolName().empty() ? ctrl->gameObject().name() : ctrl->poolName());
}

} // namespace NoxUtils
