/*
 * Counts the time down and, on the first update that finds it already below zero, raises the event
 * and then hides or destroys the object.
 */
#include "behaviours/BhvLifeTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace NoxUtils {

double BhvLifeTime::NextChangeIn() const {
    return lifeTime >= 0 ? Engine::Time::RealSecondsFor(lifeTime) : 0;
}

void BhvLifeTime::Update() {
    if (lifeTime >= 0) {
        lifeTime -= Engine::Time::deltaTime();
        return;
    }
    // Refilled before the event, so a lifetime set by a listener is kept.
    lifeTime = lifeTimeMax;
    onLifeTimeEnd.Invoke();
    if (destoryMode == DestoryMode::Hide)
        gameObject().SetActive(false);
    else
        Engine::Destroy(&gameObject());
}

} // namespace NoxUtils
