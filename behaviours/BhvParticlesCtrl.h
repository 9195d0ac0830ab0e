#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class ParticleSystem;
}

namespace NoxUtils {

class EffectManager;

// Drives the particle system on its object and gives the effect back when it has finished:
// to the effect manager's pool it came from, or to the nearest pool above it. A finished
// effect can first shrink away.
class BhvParticlesCtrl : public Engine::Behaviour {
public:
    bool recycle = true;        // give the effect back when it has finished
    bool FadeAnimation = false; // shrink to nothing first
    float fadeTime = 0.5f;      // seconds of the shrinking
    bool fromEffectManager = false;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Each returns the controller, so that calls can be chained.
    BhvParticlesCtrl& SetLoop(bool state);
    // Be told (or not) when the system stops, to give the effect back.
    BhvParticlesCtrl& SetAutoRecycle(bool autoRecycle);
    BhvParticlesCtrl& Reset();
    // The effect finishes `t` seconds from now instead of when the system stops; 0 goes
    // back to waiting for the stop.
    BhvParticlesCtrl& SetLifeTime(float t);
    BhvParticlesCtrl& SetTransform(Engine::Vector3 scale, Engine::Vector3 position);
    BhvParticlesCtrl& SetTransform(Engine::Vector3 scale, Engine::Vector3 position, Engine::Vector3 angles);
    BhvParticlesCtrl& Stop();

    Engine::ParticleSystem* particle() const { return m_particle.Get(); }
    // The effect manager's pool it goes back to.
    const std::string& poolName() const { return m_poolName; }

private:
    friend class EffectManager;

    void ListenForStop(bool listen);
    void OnParticleStopped();
    void Recycle();
    Engine::Coroutine LifeTimeEnds(float t);

    Engine::Ref<Engine::ParticleSystem> m_particle;
    std::string m_poolName;
    int m_stopToken = 0;
    Engine::CoroutineHandle m_lifeTime = 0;
};

} // namespace NoxUtils
