#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Places the children evenly on a circle in the object's own ground plane (x and z), every
// frame; optionally each one turns to face away from the centre.
class BhvCircle2D : public Engine::Behaviour {
public:
    float radius = 5;
    float offsetAngle = 0; // degrees of the first child
    bool lookAtToPivot = false;

    void Update() override { Layout(); }
    void Layout();
    // At once when a child is not where the layout puts it; the layout moves nothing by itself.
    double NextChangeIn() const override;

private:
    // Child i's local position and its yaw.
    Engine::Vector3 Place(int i, float& yaw) const;
};

} // namespace NoxUtils
