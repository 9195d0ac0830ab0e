/*
 * Keeps one shared list of enabled colliders: OnEnable appends, OnDisable removes, and All copies
 * out those active at that moment.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Ref<Collider>>& Enabled() {
    static std::vector<Ref<Collider>> colliders;
    return colliders;
}
} // namespace

void Collider::OnEnable() {
    Enabled().emplace_back(this);
}

void Collider::OnDisable() {
    auto& all = Enabled();
    // References that have become empty are swept out along with this one.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<Collider>& c) { return !c || c.Get() == this; }),
              all.end());
}

std::vector<Collider*> Collider::All() {
    std::vector<Collider*> out;
    for (auto& c : Enabled())
        if (c && c->isActiveAndEnabled()) out.push_back(c.Get());
    return out;
}

} // namespace Engine
