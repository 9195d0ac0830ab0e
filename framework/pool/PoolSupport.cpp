/*
 * Treats a vector as a last-in, first-out stack of free objects, and puts a taken object back into
 * its template's pose. The stack may hold objects destroyed while they waited; PopLive sorts these
 * out.
 */
#include "framework/pool/PoolSupport.h"

#include "engine/core/RectTransform.h"

#include <algorithm>

namespace PoolSupport {

Engine::GameObject* PopLive(FreeStack& stack) {
    while (!stack.empty()) {
        Engine::GameObject* top = stack.back().Get();
        stack.pop_back();
        // Dead or dying entries met on the way are dropped for good.
        if (top && !top->destroyPending()) return top;
    }
    return nullptr;
}

void PushUnique(FreeStack& stack, Engine::GameObject& obj) {
    // A second entry for one object would let two takers receive it at once.
    if (std::none_of(stack.begin(), stack.end(), [&obj](const auto& r) { return r.Get() == &obj; }))
        stack.emplace_back(&obj);
}

void PlaceLikeTemplate(Engine::GameObject& obj, const Engine::GameObject* cloneObject,
                       Engine::GameObject* parent) {
    obj.SetActive(true);
    obj.SetParent(parent, true);
    if (!cloneObject) return;
    auto& t = obj.transform();
    const auto& from = cloneObject->transform();
    t.SetLocalScale(from.localScale());
    t.SetEulerAngles(from.eulerAngles());
    t.SetPosition(from.position());
}

std::string WithoutCloneSuffix(std::string name) {
    static const std::string clone = "(Clone)";
    // Searching again from the start also catches a suffix that a removal has joined up:
    // "A(Clo(Clone)ne)" becomes "A(Clone)", then "A".
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

void RemoveCloneSuffix(Engine::GameObject& obj) {
    obj.SetName(WithoutCloneSuffix(obj.name()));
}

} // namespace PoolSupport
