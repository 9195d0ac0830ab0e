#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Scrolls the picture of its object's raw image by uvSpeed (picture widths and heights a
// second).
class UVLooper : public Engine::Behaviour {
public:
    Engine::Vector2 uvSpeed;
    bool runInEditor = false; // declared for templates; not read

    void Update() override;
    double NextChangeIn() const override { return uvSpeed == Engine::Vector2{} ? kNever : 0; }
};

} // namespace NoxUtils
