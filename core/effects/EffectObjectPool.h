#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

#include <functional>
#include <memory>
#include <vector>

namespace Block {

// A stack of particle instances of one template. Instances are made in advance, taken
// hidden, and given back through their own recycle call; the pool grows when it runs dry
// and never shrinks while it lives.
class EffectObjectPool {
public:
    // One instance and the call that gives it back.
    class PlayerItem {
    public:
        Engine::Ref<Engine::RectTransform> tran;
        Engine::Ref<Engine::ParticleSystem> particleSystem;
        std::function<void()> recycleCall; // hides the instance and puts it back on the stack
    };
    using ItemPtr = std::shared_ptr<PlayerItem>;

    Engine::Ref<Engine::GameObject> item;      // the template
    Engine::Ref<Engine::RectTransform> parent; // where resting instances live
    std::vector<ItemPtr> StackGo;              // the resting instances, the top at the back
    int poolCount = 0;                         // instances made in advance

    EffectObjectPool(Engine::GameObject& templateObject, Engine::RectTransform& parentTran, int num);
    ~EffectObjectPool();
    EffectObjectPool(const EffectObjectPool&) = delete;
    EffectObjectPool& operator=(const EffectObjectPool&) = delete;

    // A new hidden instance under `parent`, not on the stack; null without a template.
    ItemPtr CreateItem();
    // The instance on top of the stack, or a new one when the stack is empty. Still hidden.
    ItemPtr GetItem();
    // Destroys every resting instance and empties the stack.
    void Clear();

private:
    void Recycle(const ItemPtr& it);

    // Recycle calls reach the pool through this cell, which reads null once the pool is
    // gone, so an instance given back late does nothing.
    std::shared_ptr<EffectObjectPool*> m_self;
};

} // namespace Block
