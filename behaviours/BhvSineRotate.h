#pragma once
#include <cstdint>

#include "behaviours/SineBase.h"
#include "engine/math/Quaternion.h"

namespace NoxUtils {

// Rocks its object about one axis: the wave, in degrees, turns it from its base rotation.
class BhvSineRotate : public SineBase {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Axis rotateAxis = Axis::Z;

    void Awake() override { Init(); }
    // The current local rotation becomes the base.
    void ResetState();

protected:
    void AfterInit() override { ResetState(); }
    void UpdateFromPhase(float v) override;

private:
    Engine::Quaternion _saveRotation;
};

} // namespace NoxUtils
