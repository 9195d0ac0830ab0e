#pragma once
#include "engine/core/Behaviour.h"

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
};

} // namespace NoxUtils
