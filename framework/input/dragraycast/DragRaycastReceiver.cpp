/*
 * Keeps a hit alive on a countdown: each hit refills it, Update drains it and raises the exit
 * event once when it runs out.
 */
#include "framework/input/dragraycast/DragRaycastReceiver.h"

#include "engine/core/Time.h"

namespace Nox::DragRaycast {

void DragRaycastReceiver::OnHitRayCast(const Engine::RaycastHit& hit) {
    onRaycastHit.Invoke(hit);
    isRaycastHit = true;
    _hitKeepDuration = hitKeepDuration;
}

double DragRaycastReceiver::NextChangeIn() const {
    return isRaycastHit ? Engine::Time::RealSecondsFor(_hitKeepDuration) : kNever;
}

void DragRaycastReceiver::Update() {
    if (!isRaycastHit) return;
    _hitKeepDuration -= Engine::Time::deltaTime();
    if (_hitKeepDuration <= 0) {
        // Cleared before the event, so a listener that reads the flag sees the hit as over.
        isRaycastHit = false;
        onRaycastExit.Invoke();
    }
}

} // namespace Nox::DragRaycast
