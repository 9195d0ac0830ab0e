#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Places the children evenly (or a fixed step apart) on a circle around the object, every
// frame, so children added or removed are picked up at once.
class BhvCircleLayout : public Engine::Behaviour {
public:
    static constexpr float ONE_CIRCLE = 360;

    enum class ModeEnum : int32_t {
        AverageFill = 0, // a whole turn shared between the children
        FixedStep = 1,   // `spacing` degrees from one child to the next
    };
    enum class CircleAxis : int32_t {
        Horizontal = 0, // round the up axis, starting forward
        Vertical = 1,   // round the forward axis, starting up
    };

    ModeEnum mode = ModeEnum::AverageFill;
    CircleAxis circleAxis = CircleAxis::Horizontal;
    bool lookAtToPivot = false; // each child faces away from the centre
    float offset = 0;           // degrees of the first child
    float spacing = 0;          // degrees between children in FixedStep mode
    float radius = 0;

    void Update() override { Layout(); }
    void Layout();
    // At once when a child is not where the layout puts it (a child came or went, a setting
    // changed); the layout moves nothing by itself.
    double NextChangeIn() const override;

private:
    // Where child i goes, in world space; true when it also turns to `euler`.
    bool Place(int i, Engine::Vector3& position, Engine::Vector3* euler) const;
};

} // namespace NoxUtils
