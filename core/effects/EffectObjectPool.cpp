/*
 * Lends out copies of one particle template and takes them back through the call stored in each.
 * The constructor fills the stack, GetItem pops from it or makes a new copy, and Recycle hides the
 * copy, moves it home and stacks it again. Clear reaches only resting copies, and the destructor
 * destroys no objects; it only cuts off late returns.
 */
#include "core/effects/EffectObjectPool.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Block {

EffectObjectPool::EffectObjectPool(Engine::GameObject& templateObject, Engine::RectTransform& parentTran,
                                   int num)
    : item(templateObject), parent(parentTran), poolCount(num),
      m_self(std::make_shared<EffectObjectPool*>(this)) {
    for (int i = 0; i < num; ++i)
        if (ItemPtr it = CreateItem()) StackGo.push_back(std::move(it));
}

EffectObjectPool::~EffectObjectPool() {
    *m_self = nullptr;
}

EffectObjectPool::ItemPtr EffectObjectPool::CreateItem() {
    Engine::GameObject* original = item.Get();
    if (!original) {
        spdlog::error("the particle pool has lost its template");
        return nullptr;
    }
    Engine::GameObject& copy = Engine::Instantiate(*original, parent ? &parent->gameObject() : nullptr);
    copy.SetActive(false);
    auto it = std::make_shared<PlayerItem>();
    it->tran = &copy.transform();
    it->particleSystem = copy.GetComponent<Engine::ParticleSystem>();
    // Both captures are weak: a shared pointer to the item inside its own call would keep the item
    // alive for ever.
    std::weak_ptr<EffectObjectPool*> pool = m_self;
    std::weak_ptr<PlayerItem> self = it;
    it->recycleCall = [pool, self] {
        auto cell = pool.lock();
        auto back = self.lock();
        if (cell && *cell && back) (*cell)->Recycle(back);
    };
    return it;
}

void EffectObjectPool::Recycle(const ItemPtr& it) {
    Engine::RectTransform* t = it->tran.Get();
    if (!t) return; // destroyed with whatever it was lent to
    t->gameObject().SetActive(false);
    if (parent) t->SetParent(parent.Get(), false);
    // Giving the same item back twice must not stack it twice, or two borrowers would share one
    // instance.
    if (std::find(StackGo.begin(), StackGo.end(), it) == StackGo.end()) StackGo.push_back(it);
}

EffectObjectPool::ItemPtr EffectObjectPool::GetItem() {
    while (!StackGo.empty()) {
        ItemPtr it = std::move(StackGo.back());
        StackGo.pop_back();
        // Items whose object was destroyed while resting are dropped here, and the search goes on
        // down the stack.
        if (it->tran) return it;
    }
    return CreateItem();
}

void EffectObjectPool::Clear() {
    for (auto& it : StackGo)
        if (Engine::RectTransform* t = it->tran.Get()) Engine::Destroy(t->gameObject());
    StackGo.clear();
}

} // namespace Block
