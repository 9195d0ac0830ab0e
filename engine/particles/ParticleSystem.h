#pragma once
#include "engine/particles/ParticleTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// A small particle system drawn on the canvas with the object's placement. Particles are
// born by a rate over time and by bursts over a cycle of `duration` seconds, which repeats
// when looping, and live for their start lifetime, moving with their start speed and the
// gravity, fading and growing by the lifetime curves. Every new particle draws its start
// values from the system's own random source, so a given seed replays exactly.
//
// States: playing (the cycle runs and emits), paused (nothing moves), and stopped. A stop
// ends the emission; the system is fully stopped once its last particle is gone, and then
// runs its stop action once. A non-looping system stops by itself at the end of its cycle.
class ParticleSystem : public Graphic {
public:
    // The start values of new particles and the running of the cycle.
    struct MainModule {
        float duration = 5; // seconds of one cycle
        bool loop = true;
        float startDelay = 0; // seconds between Play and the first emission
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 100;    // canvas units per second
        MinMaxFloat startSize = 20;      // canvas units, the width of the drawn square
        MinMaxFloat startRotation = 0;   // degrees, counter-clockwise
        MinMaxFloat angularVelocity = 0; // degrees per second
        MinMaxColor startColor;
        Vector2 gravity; // canvas units per second², in the simulation space
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true; // plays whenever it is enabled while stopped
        int maxParticles = 1000;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10; // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true; // when off, particles start at the origin going up the axis
        ParticleShapeType type = ParticleShapeType::Cone;
        float angle = 25;          // Cone: half the opening, degrees
        float radius = 1;          // Circle: the disc; Cone: half the base
        float arc = 360;           // Point and Circle: the spread of directions / positions, degrees from +x
        bool emitFromEdge = false; // Circle: on the rim only
        Vector2 boxSize{10, 10};
        float rotation = 0; // degrees counter-clockwise from up, for the axis of Cone and Box
    };
    // Multipliers over a particle's life; empty means no change.
    struct LifetimeModule {
        ColorGradient color; // times the start colour
        LifetimeCurve size;  // times the start size
        LifetimeCurve speed; // times the start velocity (gravity is added on top)
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LifetimeModule overLifetime;

    ParticleSystem();

    // Play, Pause, Stop and Clear act on the systems of the active child objects too
    // unless told otherwise, so an effect made of several systems starts as one.
    //
    // Starts the cycle, or resumes a paused one. A system that is already playing goes
    // on as it is; one whose emission was stopped while particles live starts a new
    // cycle alongside them.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Ends the emission; the particles alive live out their lives, or go at once with
    // StopEmittingAndClear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle; the state does not change.
    void Clear(bool withChildren = true);
    // Stop with clearing, then Play: a fresh cycle with a fresh seed draw (this system only).
    void Restart();
    // Emits `count` particles now, whatever the state (this system only).
    void Emit(int count);

    // The cycle runs and nothing holds it.
    bool isPlaying() const { return m_emitting && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isEmitting() const { return isPlaying() && m_delayLeft <= 0; }
    // Not playing, not paused, and no particle left.
    bool isStopped() const { return !m_emitting && !m_paused && m_particles.empty(); }
    // Playing, paused or with particles still alive.
    bool IsAlive() const { return !isStopped(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // The start colour of new particles; particles alive keep theirs.
    const MinMaxColor& startColor() const { return main.startColor; }
    void SetStartColor(const MinMaxColor& color) { main.startColor = color; }

    // The texture of the particles, used when there is no material (or it has no sprite).
    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // The renderer's material: its tint multiplies the particles' colours and its sprite,
    // when it has one, textures them.
    const std::shared_ptr<ParticleMaterial>& material() const { return m_Material; }
    void SetMaterial(std::shared_ptr<ParticleMaterial> material) { m_Material = std::move(material); }

    // With auto seeding (the default) every fresh start draws its seed from the engine's
    // random source; a set seed turns auto seeding off and replays the same particles at
    // every fresh start.
    uint32_t randomSeed() const { return m_Seed; }
    void SetRandomSeed(uint32_t seed);
    bool useAutoRandomSeed() const { return m_AutoSeed; }
    void SetUseAutoRandomSeed(bool value) { m_AutoSeed = value; }

    // Raised once per stop, when the stop action is Callback.
    UIEvent<>& onStopped() { return m_OnStopped; }

    // Switching the object off ends the cycle and removes the particles without running
    // the stop action; switching it on again plays afresh when `playOnAwake`.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Every frame while particles live or are to come, unless paused.
    double NextChangeIn() const override;
    void PopulateMesh(UIMesh& mesh) const override;

private:
    struct Particle {
        Vector2 position; // local or canvas units, by the simulation space
        Vector2 velocity; // start velocity, scaled by the speed curve
        Vector2 fall;     // what gravity added so far
        float age;
        float lifetime;
        float size;
        float rotation;
        float angularVelocity;
        Color color;
    };

    // The systems of the active objects below this one.
    template <class F>
    void ForChildren(bool withChildren, F f);
    void PlayOwn();
    void PauseOwn();
    void StopOwn(ParticleStopBehavior behavior);
    void BeginCycle(bool fresh);
    void Simulate(float dt);
    // The rate and bursts of the cycle's interval [from, to), or [from, to] at its end.
    void EmitOver(float from, float to, bool closedEnd);
    void EmitOne();
    void FinishIfDone();
    // The system's local placement as canvas space, for world-space simulation.
    Matrix4x4 WorldMatrix() const;
    const std::shared_ptr<Sprite>& DrawnSprite() const;

    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<ParticleMaterial> m_Material;
    uint32_t m_Seed = 0;
    bool m_AutoSeed = true;
    UIEvent<> m_OnStopped;

    bool m_emitting = false; // the cycle runs (false once stopped or finished)
    bool m_paused = false;
    bool m_stopPending = false; // a stop whose action has not run yet
    float m_time = 0;
    float m_delayLeft = 0;
    float m_rateCarry = 0;         // the fraction of a particle the rate owes
    std::vector<int> m_burstShots; // per burst, the shots fired in this cycle
    std::vector<Particle> m_particles;
    ParticleRandom m_random;
    Matrix4x4 m_emitMatrix; // local to canvas while emitting in world space
};

} // namespace Engine
