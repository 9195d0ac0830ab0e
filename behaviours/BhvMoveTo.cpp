/*
 * Steps the object towards a goal each frame while a run is on. MoveTo, MoveToObject or Start
 * begins a run; Update then refreshes the goal from the target object, raises the speed, reports
 * arrival and takes the step, in that order.
 */
#include "behaviours/BhvMoveTo.h"

#include <algorithm>

#include "behaviours/BhvMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace NoxUtils {

void BhvMoveTo::Start() {
    if (activeAtStart) {
        m_followsObject = static_cast<bool>(targetObject);
        _isRunning = true;
    }
}

void BhvMoveTo::MoveTo(Engine::Vector3 position) {
    targetObject = nullptr;
    m_followsObject = false;
    targetPos = position;
    _isRunning = true;
}

void BhvMoveTo::MoveToObject(Engine::GameObject* obj) {
    targetObject = obj;
    // Remembers that an object was given, so Update can tell a destroyed target from a run to a
    // point. A null object starts a run to the last targetPos.
    m_followsObject = obj != nullptr;
    _isRunning = true;
}

void BhvMoveTo::setSpeed(float s, float max, float accel) {
    speed = s;
    speedMax = max;
    acceleration = accel;
}

void BhvMoveTo::Update() {
    if (!_isRunning) return;
    if (targetObject) {
        targetPos = targetObject->transform().position();
    } else if (m_followsObject) {
        // The object it was heading for is gone: there is nowhere left to go.
        m_followsObject = false;
        _isRunning = false;
        return;
    }
    const float dt = Engine::Time::deltaTime();
    // A speed set above speedMax is cut to it here, and a negative speedMax holds the object
    // still.
    speed = std::clamp(speed + dt * acceleration, 0.f, std::max(speedMax, 0.f));
    Engine::RectTransform& t = transform();
    const Engine::Vector3 here = t.position();
    const float d = Engine::Vector3::Distance(here, targetPos);
    if (d < closeLimitRange) {
        // Cleared before the event, so a listener that calls MoveTo starts a new run that stays
        // on.
        if (!followForever) _isRunning = false;
        OnComplete();
    }
    if (dt == 0 || speed == 0) return;
    const float step = dt * speed;
    // At speed 5 and a frame of 0.02 s the step is 0.1; a goal no further than that is taken
    // exactly, which prevents overshooting and a division by a distance of 0.
    t.SetPosition(d <= step ? targetPos : here + (targetPos - here) / d * step);
    if (isRotateToTarget) {
        // Measured after the step: having landed on the goal, the object keeps its last heading.
        const Engine::Vector3 look = targetPos - t.position();
        if (look.sqrMagnitude() > 0) t.SetEulerAngles(BhvMath::LookRotation(look).eulerAngles());
    }
}

} // namespace NoxUtils
