/*
 * Controls a particle effect and returns its object for reuse when it ends. The end comes from the
 * particle system's stop event or from the lifetime coroutine, and both lead to OnParticleStopped.
 * From there an optional shrink runs, and Recycle hands the object to the effect manager or to a
 * pool above it. The setters return the object itself so that calls can be chained.
 */
#include "behaviours/BhvParticlesCtrl.h"

#include "behaviours/EffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/BhvEasyPool.h"

namespace NoxUtils {

void BhvParticlesCtrl::Awake() {
    m_particle = GetComponent<Engine::ParticleSystem>();
    if (m_particle) m_stopToken = m_particle->onStopped().Add([this] { OnParticleStopped(); });
}

void BhvParticlesCtrl::OnDestroy() {
    if (m_particle && m_stopToken) m_particle->onStopped().Remove(m_stopToken);
    m_stopToken = 0;
    // The fade's callback holds `this`, so the tween must not outlive the component.
    Engine::Tweens::Manager().KillById(&gameObject(), false);
}

void BhvParticlesCtrl::OnCloned(const Engine::CloneMap& map) {
    m_particle.Remap(map);
    // The token and the coroutine handle stand for the source's listener and wait, which a clone
    // must not remove or stop.
    m_stopToken = 0;
    m_lifeTime = 0;
}

void BhvParticlesCtrl::ListenForStop(bool listen) {
    if (!m_particle) return;
    m_particle->main.stopAction =
        listen ? Engine::ParticleStopAction::Callback : Engine::ParticleStopAction::None;
}

BhvParticlesCtrl& BhvParticlesCtrl::SetLoop(bool state) {
    if (m_particle) {
        m_particle->main.loop = state;
        // A loop that is switched off will end, and that end has to be reported. Switching the
        // loop on leaves the stop action as it was.
        if (!state) ListenForStop(true);
    }
    return *this;
}

BhvParticlesCtrl& BhvParticlesCtrl::SetAutoRecycle(bool autoRecycle) {
    ListenForStop(autoRecycle);
    return *this;
}

BhvParticlesCtrl& BhvParticlesCtrl::Reset() {
    if (m_particle) m_particle->Play();
    return *this;
}

// A nonzero time replaces the stop event as the end of the effect; 0 drops the timer and goes back
// to the event. SetLoop(false) or SetAutoRecycle(true) called afterwards turns the event on again
// beside the timer.
BhvParticlesCtrl& BhvParticlesCtrl::SetLifeTime(float t) {
    // Only one wait may run, or the older one would end the effect early.
    if (m_lifeTime) StopCoroutine(m_lifeTime);
    m_lifeTime = 0;
    if (t != 0) {
        ListenForStop(false);
        m_lifeTime = StartCoroutine(LifeTimeEnds(t));
    } else {
        ListenForStop(true);
    }
    return *this;
}

Engine::Coroutine BhvParticlesCtrl::LifeTimeEnds(float t) {
    co_await Engine::WaitForSeconds{t};
    // Cleared first, so that a later SetLifeTime doesn't try to stop a wait that is over.
    m_lifeTime = 0;
    OnParticleStopped();
}

BhvParticlesCtrl& BhvParticlesCtrl::SetTransform(Engine::Vector3 scale, Engine::Vector3 position) {
    transform().SetLocalScale(scale);
    transform().SetPosition(position);
    return *this;
}

BhvParticlesCtrl& BhvParticlesCtrl::SetTransform(Engine::Vector3 scale, Engine::Vector3 position,
                                                 Engine::Vector3 angles) {
    SetTransform(scale, position);
    transform().SetLocalEulerAngles(angles);
    return *this;
}

BhvParticlesCtrl& BhvParticlesCtrl::Stop() {
    if (m_particle) m_particle->Stop();
    return *this;
}

void BhvParticlesCtrl::OnParticleStopped() {
    if (!recycle) return;
    if (FadeAnimation && fadeTime > 0) {
        // The id is what OnDestroy kills the tween by. The fade ends at scale 0, so a reused
        // object needs a scale again, as SetTransform gives it.
        Engine::Tweens::DOScale(transform(), 0.f, fadeTime).SetId(&gameObject()).OnComplete([this] {
            Recycle();
        });
        return;
    }
    Recycle();
}

void BhvParticlesCtrl::Recycle() {
    if (fromEffectManager) {
        if (EffectManager::Instace)
            EffectManager::Instace->PutParticles(this, m_poolName.empty() ? gameObject().name() : m_poolName);
        return;
    }
    // The search starts at the parent, and with no pool found the object stays where it is.
    Engine::GameObject* parent = gameObject().parent();
    if (auto* pool = parent ? parent->GetComponentInParent<BhvEasyPool>(true) : nullptr)
        pool->Put(&gameObject());
}

} // namespace NoxUtils
