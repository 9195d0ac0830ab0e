/*
 * Eases the object towards a point held at an offset from the target, once a frame in LateUpdate.
 * Start or Follow switches the following on, and LateUpdate then turns the object before it moves
 * it. SetLookAtDelay and SetRotateSpeedUp change a setting at once and leave a delayed call to put
 * it back, so each keeps a handle for its pending call.
 */
#include "behaviours/BhvCameraFollow.h"

#include "behaviours/BhvMath.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void BhvCameraFollow::Start() {
    if (followAtStart && followTarget) isFollow = true;
}

void BhvCameraFollow::OnDestroy() {
    Engine::Calls::Current().CancelAll(this);
}

void BhvCameraFollow::OnCloned(const Engine::CloneMap& map) {
    followTarget.Remap(map);
    // The handles stand for the source's pending calls; a clone that kept them could cancel those.
    m_lookAtCall = m_speedUpCall = 0;
}

void BhvCameraFollow::Follow(Engine::RectTransform* target, Engine::Vector3) {
    followTarget = target;
    isFollow = true;
}

void BhvCameraFollow::UnFollow() {
    followTarget = nullptr;
    isFollow = false;
    // The offset goes too, and Follow ignores its argument, so pinOffset has to be set again
    // before the next Follow.
    pinOffset = {};
}

// Needs a target, which both callers check first. Only the target's yaw turns the offset, so its
// pitch and roll don't swing the camera: at yaw 90 an offset of (0, 2, -5) becomes (-5, 2, 0).
Engine::Vector3 BhvCameraFollow::DesiredPosition() const {
    const float yaw = followTarget->eulerAngles().y;
    return followTarget->position() + Engine::Quaternion::AngleAxis(yaw, BhvMath::kUp) * pinOffset;
}

void BhvCameraFollow::ForceSetPostion() {
    if (followTarget) transform().SetPosition(DesiredPosition());
}

void BhvCameraFollow::SetLookAtDelay(float t) {
    isLookAt = true;
    auto& calls = Engine::Calls::Current();
    // Dropping the earlier call makes the time count from the latest request; otherwise the old
    // call would end the look early.
    if (m_lookAtCall) calls.Cancel(m_lookAtCall);
    m_lookAtCall = calls.After(
        t,
        [this] {
            m_lookAtCall = 0;
            isLookAt = false;
        },
        this);
}

void BhvCameraFollow::SetRotateSpeedUp(float t) {
    followLerpSpeedPlus = 5;
    auto& calls = Engine::Calls::Current();
    if (m_speedUpCall) calls.Cancel(m_speedUpCall);
    m_speedUpCall = calls.After(
        t,
        [this] {
            m_speedUpCall = 0;
            followLerpSpeedPlus = 1;
        },
        this);
}

void BhvCameraFollow::LateUpdate() {
    if (!isFollow || !followTarget) return;
    Engine::RectTransform& t = transform();
    const float k = followLerpSpeed * followLerpSpeedPlus * Engine::Time::deltaTime();
    if (isLookAt) {
        const Engine::Vector3 look = followTarget->position() - t.position();
        // With the camera exactly on the target there is no direction to face, so the rotation
        // stays.
        if (look.sqrMagnitude() > 0) t.SetEulerAngles(BhvMath::LookRotation(look).eulerAngles());
    } else {
        const Engine::Vector3 e = t.eulerAngles();
        const float yaw = followTarget->eulerAngles().y;
        t.SetEulerAngles({Engine::Mathf::LerpAngle(e.x, defaultRotation.x, k),
                          Engine::Mathf::LerpAngle(e.y, yaw, k),
                          Engine::Mathf::LerpAngle(e.z, defaultRotation.z, k)});
    }
    // A long frame can push k past 1, at the default speed from half a second on; the clamp stops
    // the camera at the goal instead of beyond it.
    t.SetPosition(Engine::Vector3::Lerp(t.position(), DesiredPosition(), Engine::Mathf::Clamp01(k)));
}

} // namespace NoxUtils
