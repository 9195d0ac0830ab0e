#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Keeps its object on another object's world position, every frame while it is shown. A
// target that is destroyed simply lets it go.
class BhvPin : public Engine::Behaviour {
public:
    void Pin(Engine::RectTransform* t) { target = t; }
    void UnPin() { target = nullptr; }
    Engine::RectTransform* pinned() const { return target.Get(); }

    void Update() override;
    // At once when the target has moved away from it.
    double NextChangeIn() const override;
    void OnDestroy() override { UnPin(); }
    void OnCloned(const Engine::CloneMap& map) override { target.Remap(map); }

private:
    Engine::Ref<Engine::RectTransform> target;
};

} // namespace NoxUtils
