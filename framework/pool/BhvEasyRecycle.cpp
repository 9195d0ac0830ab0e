/*
 * Counts an object's lifetime down by frame time and, once it drops below zero, hands the object
 * to a pool found through its parents, or destroys it when there is none.
 */
#include "framework/pool/BhvEasyRecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/pool/BhvEasyPool.h"

void BhvEasyRecycle::Start() {
    lifeTime = lifeTimeMax;
}

double BhvEasyRecycle::NextChangeIn() const {
    if (lifeTimeMax == 0 || lifeTime < 0) return kNever;
    return Engine::Time::RealSecondsFor(lifeTime);
}

void BhvEasyRecycle::Update() {
    if (lifeTimeMax == 0) return;
    if (lifeTime < 0) return;
    lifeTime -= Engine::Time::deltaTime();
    if (lifeTime >= 0) return;
    // Refilled before the handover, so an object that comes back from the pool starts with a full
    // lifetime.
    lifeTime = lifeTimeMax;
    if (auto* pool = GetComponentInParent<BhvEasyPool>())
        pool->Put(&gameObject());
    else
        Engine::Destroy(&gameObject());
}

void BhvEasyRecycle::ResetLifeTime(float timer) {
    if (timer == -1) {
        lifeTime = lifeTimeMax;
    } else {
        // A timer of 0 also zeroes lifeTimeMax, which stops the countdown in Update.
        lifeTime = timer;
        lifeTimeMax = timer;
    }
}
