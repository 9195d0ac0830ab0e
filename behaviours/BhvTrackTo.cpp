/*
 * Steers towards a target object or a fixed point. The Track overloads choose which, and Update
 * drops a lost target before Step turns, moves and tests for a hit. While there is a target, its
 * position is copied to targetPosition every step.
 */
#include "behaviours/BhvTrackTo.h"

#include <algorithm>

#include "behaviours/BhvMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

void BhvTrackTo::Track(Engine::GameObject* obj, float s, float r) {
    speed = s;
    radian = r;
    Track(obj);
}

void BhvTrackTo::Track(Engine::GameObject* obj) {
    Track(obj ? &obj->transform() : nullptr);
}

// Null is accepted: the next Update finds no target and cancels.
void BhvTrackTo::Track(Engine::RectTransform* t) {
    target = t;
    m_toPoint = false;
    isTracking = true;
}

void BhvTrackTo::Track(Engine::Vector3 position) {
    target = nullptr;
    targetPosition = position;
    m_toPoint = true;
    isTracking = true;
}

// Speed is cleared too, so a later Track that sets none starts from 0 and gathers speed through
// accel.
void BhvTrackTo::Stop() {
    speed = 0;
    target = nullptr;
    m_toPoint = false;
    isTracking = false;
}

void BhvTrackTo::Update() {
    if (!isTracking) return;
    if (target && !target->gameObject().activeInHierarchy()) target = nullptr;
    if (!target && !m_toPoint) {
        isTracking = false;
        if (onCancelTarget) onCancelTarget();
    }
    Step();
}

void BhvTrackTo::Step() {
    if (target) targetPosition = target->position();
    Engine::RectTransform& t = transform();
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 here = t.position();
    const Engine::Vector3 toTarget = targetPosition - here;
    const float d = toTarget.magnitude();
    speed = std::min(speed + accel * dt, maxSpeed);

    const Engine::Quaternion rotation = t.rotation();
    const Engine::Vector3 heading = rotation * (mode2d ? BhvMath::kUp : BhvMath::kForward);
    // The share of the remaining angle to turn: a radian of 1 gives a quarter at distance 4 and
    // half at 2. At distance 0 the division is avoided.
    const float turn = d > 0 ? radian / d : 1;
    const Engine::Vector3 next = BhvMath::Slerp(heading, toTarget.normalized(), turn).normalized();
    if (next.sqrMagnitude() > 0) {
        const Engine::Quaternion turned = mode2d ? BhvMath::FromToRotation(heading, next) * rotation
                                                 : BhvMath::LookRotation(next, rotation * BhvMath::kUp);
        t.SetEulerAngles(turned.eulerAngles());
    }
    t.SetPosition(here + next * (speed * dt));

    // The flags are cleared before the callback runs, so that it can start a new track without
    // having it undone.
    if (isTracking && Engine::Vector3::Distance(t.position(), targetPosition) <= kHitRange) {
        isTracking = false;
        m_toPoint = false;
        if (onHitTarget) onHitTarget();
    }
}

} // namespace NoxUtils
