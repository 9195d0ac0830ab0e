#pragma once
#include <cstdint>

#include "behaviours/SineBase.h"

namespace NoxUtils {

// The property of the transform a BhvSine drives. Read from templates, so a value outside
// the named ones is possible: it is reported and drives nothing.
enum class Movement : int32_t {
    horizontal = 0, // local x
    vertical = 1,   // local y
    depth = 2,      // local z
    scale = 3,      // all three axes of the local scale
    scaleX = 4,
    scaleY = 5,
    scaleZ = 6,
    eulerX = 7,
    eulerY = 8,
    eulerZ = 9,
    value = 10, // nothing: only the value changes
};

// Bobs, sways, pulses or rocks its object: the wave is added to the property's base value.
// Positions and angles follow moves made by others, so the object keeps oscillating around
// its new place; scales do not.
class BhvSine : public SineBase {
public:
    Movement movement = Movement::horizontal;

    void Awake() override { Init(); }
    // The new property's current value becomes the base.
    void SetMovement(Movement m);

protected:
    void AfterInit() override;
    void UpdateFromPhase(float v) override;

private:
    // The driven coordinate's current value; false for the movements that have none.
    bool Read(float& out) const;
    void Write(float v);
};

} // namespace NoxUtils
