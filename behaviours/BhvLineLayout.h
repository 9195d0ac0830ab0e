#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Lines up the first `count` children along a direction, `gridSize` apart, with `pivot`
// saying where along the row the object sits (0.5: the middle); the other children hide.
class BhvLineLayout : public Engine::Behaviour {
public:
    float gridSize = 1;
    Engine::Vector3 direction{1, 0, 0};
    float pivot = 0.5f;

    int count() const { return _count; }
    // Clamped to [0, number of children]; lays the children out.
    void SetCount(int value);
    void Layout();

private:
    int _count = 0;
};

} // namespace NoxUtils
