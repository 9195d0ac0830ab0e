#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace NoxUtils {

// Keeps some of its object's local Euler angles inside limits, after all updates of each
// frame. Angles above 180 count as negative (350 is −10).
class BhvAngleClamp : public Engine::Behaviour {
public:
    enum class ClampAxis : int32_t { Y = 0, X = 1, Z = 2 };
    struct ClampData {
        bool enable = true; // declared for templates; not read
        ClampAxis axis = ClampAxis::Y;
        float clampStart = 0; // degrees
        float clampEnd = 0;
    };

    std::vector<ClampData> clampData;

    void LateUpdate() override;
    // Only clamps what others turned, in the frame they turn it.
    double NextChangeIn() const override { return kNever; }
};

} // namespace NoxUtils
