/*
 * Each frame raises the speed first, then moves by that new speed along the object's own forward
 * axis, less a fixed sink in world y.
 */
#include "behaviours/BhvBullet.h"

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

void BhvBullet::Update() {
    const float dt = Engine::Time::deltaTime();
    speed += dt * acceleration;
    Engine::RectTransform& t = transform();
    Engine::Vector3 p = t.position() + (t.rotation() * BhvMath::kForward) * (dt * speed);
    p.y -= dt * gravity;
    t.SetPosition(p);
}

} // namespace NoxUtils
