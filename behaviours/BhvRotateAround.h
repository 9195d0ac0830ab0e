#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Orbits its object about the line through a pivot along rotateAxis, `speed` degrees a
// second. Without a pivot (or once it is gone), or without an axis, it stays put.
class BhvRotateAround : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> pivot;
    Engine::Vector3 rotateAxis;
    float speed = 0;

    void Update() override;
    double NextChangeIn() const override {
        return pivot && speed != 0 && rotateAxis != Engine::Vector3{} ? 0 : kNever;
    }
    void OnCloned(const Engine::CloneMap& map) override { pivot.Remap(map); }
};

} // namespace NoxUtils
