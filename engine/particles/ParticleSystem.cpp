/*
 * Advances a set of particles by frame time and turns them into textured quads. Each unpaused
 * Update of a live system passes scaled time to Simulate, which ages and moves the existing
 * particles, then walks the cycle and has EmitOver call EmitOne for the rate and the bursts.
 * FinishIfDone comes last, because only then is it known whether the final particle has gone. The
 * flags m_emitting, m_paused and m_stopPending, with the particle list, define the state. EmitOne
 * reads m_emitMatrix, so whoever starts a batch must refresh it first.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A very long frame (a stall, a debugger) may wrap a short looping cycle many times;
// past this many wraps the rest of the frame emits nothing.
constexpr int kMaxWrapsPerFrame = 64;
// Simulate uses this as a floor so that a looping frame ends: with a duration of 0, a wrap would
// take nothing off dt and the loop would never finish.
constexpr float kMinDuration = 0.001f;

Vector2 Direction(float degreesFromX) {
    float a = degreesFromX * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

Vector2 Rotate(Vector2 v, float cosA, float sinA) {
    return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA};
}

} // namespace

ParticleSystem::ParticleSystem() {
    SetRaycastTarget(false);
}

// The source is seeded at once, so an Emit without a Play also follows the seed. BeginCycle seeds
// it again when a cycle starts with no particles alive.
void ParticleSystem::SetRandomSeed(uint32_t seed) {
    m_Seed = seed;
    m_AutoSeed = false;
    m_random.Seed(seed);
}

template <class F>
void ParticleSystem::ForChildren(bool withChildren, F f) {
    if (!withChildren || gameObject().childCount() == 0) return;
    // The search can return this system too; without the check it would be handled twice, as
    // callers have already acted on it.
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
    PlayOwn();
    ForChildren(withChildren, [](ParticleSystem& c) { c.PlayOwn(); });
}

void ParticleSystem::Pause(bool withChildren) {
    PauseOwn();
    ForChildren(withChildren, [](ParticleSystem& c) { c.PauseOwn(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    StopOwn(behavior);
    ForChildren(withChildren, [behavior](ParticleSystem& c) { c.StopOwn(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    m_particles.clear();
    ForChildren(withChildren, [](ParticleSystem& c) { c.m_particles.clear(); });
}

void ParticleSystem::PlayOwn() {
    // Resuming leaves the cycle's time, delay and burst counts untouched. If emission had already
    // been stopped, only the remaining particles move on; a new cycle needs another Play.
    if (m_paused) {
        m_paused = false;
        return;
    }
    if (m_emitting) return;
    BeginCycle(m_particles.empty());
}

void ParticleSystem::PauseOwn() {
    if (IsAlive()) m_paused = true;
}

// Both flags must be down before FinishIfDone, which refuses to act while either is set. With no
// particles left the stop action runs inside this call; otherwise a later Update runs it.
void ParticleSystem::StopOwn(ParticleStopBehavior behavior) {
    m_emitting = false;
    m_paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_particles.clear();
    FinishIfDone();
}

// The order matters: PlayOwn would merely resume if still paused, return early if still emitting,
// and keep the old random sequence if particles remained.
void ParticleSystem::Restart() {
    m_emitting = false;
    m_paused = false;
    m_particles.clear();
    m_stopPending = false; // a restart is not a stop
    PlayOwn();
}

void ParticleSystem::Emit(int count) {
    // Taken once for the whole batch, since the object does not move between these particles. The
    // maxParticles limit still applies, and a zero or negative count emits nothing.
    m_emitMatrix = WorldMatrix();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::BeginCycle(bool fresh) {
    // Reseeding happens only when no particles are alive. A cycle started alongside living ones
    // continues the random sequence.
    if (fresh) {
        if (m_AutoSeed) m_Seed = Random::Source().NextUInt();
        m_random.Seed(m_Seed);
    }
    m_emitting = true;
    m_stopPending = true;
    m_time = 0;
    m_delayLeft = main.startDelay;
    m_rateCarry = 0;
    m_burstShots.assign(emission.bursts.size(), 0);
    // Enough room for a typical effect at once; more only grows the storage once.
    size_t room = static_cast<size_t>(std::clamp(main.maxParticles, 0, 256));
    if (m_particles.capacity() < room) m_particles.reserve(room);
}

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (main.playOnAwake && isStopped()) PlayOwn(); // the children see their own enabling
}

void ParticleSystem::OnDisable() {
    Graphic::OnDisable();
    m_emitting = false;
    m_paused = false;
    m_stopPending = false;
    m_particles.clear();
}

void ParticleSystem::Update() {
    Graphic::Update();
    if (m_paused || isStopped()) return;
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * main.simulationSpeed);
    FinishIfDone();
}

double ParticleSystem::NextChangeIn() const {
    // A start delay counts as alive too, because m_emitting is set from the beginning of the
    // cycle, so frames keep coming while it runs down.
    return IsAlive() && !m_paused ? 0 : Graphic::NextChangeIn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the particles alive; the dead are swapped out, so no order is kept.
    const bool speedCurve = !overLifetime.speed.empty();
    const Vector2 fall = main.gravity * dt;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved in from the back has not been aged
            // this frame.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        float speed = speedCurve ? overLifetime.speed.Evaluate(p.age / p.lifetime) : 1.f;
        // Gravity builds up apart from the start velocity so the speed curve cannot scale it. It
        // is added before the move: gravity -100 with dt 0.1 makes fall -10 and shifts the
        // particle by -1 in the first step.
        p.fall += fall;
        p.position += (p.velocity * speed + p.fall) * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (!m_emitting) return;
    if (m_delayLeft > 0) {
        if (dt <= m_delayLeft) {
            m_delayLeft -= dt;
            return;
        }
        // Only the time beyond the delay emits: with 0.02 s left and a frame of 0.05 s, the cycle
        // advances by 0.03 s.
        dt -= m_delayLeft;
        m_delayLeft = 0;
    }
    // Emission follows the ageing loop, so particles born this frame start at age 0 and first move
    // in the next one.
    m_emitMatrix = WorldMatrix();
    const float duration = std::max(main.duration, kMinDuration);
    // Each pass covers the frame up to the end of the cycle. With duration 1, m_time 0.9 and dt
    // 0.3, the first pass emits over 0.9 to 1, leaves dt at 0.2 and restarts at 0; the second
    // emits over 0 to 0.2.
    for (int wraps = 0; dt > 0; ++wraps) {
        float from = m_time, to = m_time + dt;
        if (to < duration) {
            EmitOver(from, to, false);
            m_time = to;
            return;
        }
        if (!main.loop) {
            EmitOver(from, duration, true);
            m_time = duration;
            m_emitting = false; // the cycle is over; the particles live out their lives
            return;
        }
        if (wraps < kMaxWrapsPerFrame) EmitOver(from, duration, false);
        dt = to - duration;
        m_time = 0;
        std::fill(m_burstShots.begin(), m_burstShots.end(), 0);
    }
}

void ParticleSystem::EmitOver(float from, float to, bool closedEnd) {
    // While emission is off the rate accrues nothing, but burst shots are not counted as fired
    // either. Those that fell due fire together if it is switched on again within the same cycle.
    if (!emission.enabled) return;
    // The fraction carries over between frames and loops, so low rates still emit: at 10 per
    // second and 0.016 s frames, 0.16 is added each time and the seventh frame reaches 1.12,
    // giving one particle and leaving 0.12.
    m_rateCarry += std::max(0.f, emission.rateOverTime) * (to - from);
    int fromRate = static_cast<int>(m_rateCarry);
    m_rateCarry -= static_cast<float>(fromRate);
    for (int i = 0; i < fromRate; ++i) EmitOne();

    // Bursts may be edited during a cycle. An added one starts at zero shots, and since only the
    // end of the interval is tested, it fires at once if its time has passed.
    if (m_burstShots.size() != emission.bursts.size()) m_burstShots.resize(emission.bursts.size(), 0);
    for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        int& shots = m_burstShots[b];
        // The intervals of a cycle follow each other, so every shot time falls in exactly one.
        while (shots < burst.cycles) {
            // Shot times derive from the count, not from a running sum: time 0 with interval 0.5
            // gives 0, 0.5 and 1.0 for three cycles. A long frame fires several in one go.
            float at = burst.time + static_cast<float>(shots) * burst.interval;
            if (at > to || (at == to && !closedEnd)) break;
            for (int i = 0; i < burst.count; ++i) EmitOne();
            ++shots;
        }
    }
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed, and no random value is drawn for it.
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    ParticleRandom& r = m_random;

    // Where it starts and which way it goes, in the system's axes.
    float axisAngle = shape.rotation + 90; // up, turned counter-clockwise
    Vector2 axis = Direction(axisAngle);
    Vector2 position, direction = axis;
    if (shape.enabled) {
        switch (shape.type) {
        case ParticleShapeType::Point:
            direction = Direction(shape.arc * r.Value());
            break;
        case ParticleShapeType::Circle: {
            Vector2 out = Direction(shape.arc * r.Value());
            // The square root spreads particles evenly over the area: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the disc. The rim case skips this draw.
            float distance = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(r.Value());
            position = out * distance;
            direction = out;
            break;
        }
        case ParticleShapeType::Cone: {
            // Spread over the base; the farther from the axis, the more it leans outwards,
            // as from the apex of a cone.
            float s = r.Value() * 2 - 1;
            // This points to the right of the axis. With rotation 0, radius 1 and angle 25, s = 1
            // starts at (1, 0) and heads 65 degrees from +x, leaning outwards; s = 0 goes straight
            // up.
            Vector2 across{axis.y, -axis.x};
            position = across * (s * shape.radius);
            direction = Direction(axisAngle - s * shape.angle);
            break;
        }
        case ParticleShapeType::Box: {
            // Braces fix the evaluation order, x before y, which a seeded replay relies on. The
            // direction stays that of the axis.
            Vector2 local{(r.Value() - 0.5f) * shape.boxSize.x, (r.Value() - 0.5f) * shape.boxSize.y};
            float a = shape.rotation * Mathf::Deg2Rad;
            position = Rotate(local, std::cos(a), std::sin(a));
            break;
        }
        }
    }

    Particle p;
    p.age = 0;
    // The order of these draws is part of what a seed reproduces; moving, adding or removing one
    // changes every later particle.
    p.lifetime = std::max(0.f, main.startLifetime.Evaluate(r.Value()));
    float speed = main.startSpeed.Evaluate(r.Value());
    p.size = main.startSize.Evaluate(r.Value());
    p.rotation = main.startRotation.Evaluate(r.Value());
    p.angularVelocity = main.angularVelocity.Evaluate(r.Value());
    p.color = main.startColor.Evaluate(r.Value());
    p.position = position;
    p.velocity = direction * speed;
    // From here a world-space particle no longer depends on the object, which can move away
    // without dragging it along.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        Vector3 w = m_emitMatrix.MultiplyPoint({position.x, position.y, 0});
        Vector3 v = m_emitMatrix.MultiplyVector({p.velocity.x, p.velocity.y, 0});
        p.position = {w.x, w.y};
        p.velocity = {v.x, v.y};
    }
    if (p.lifetime <= 0) return; // drawn, so the sequence of draws stays the same
    m_particles.push_back(p);
}

void ParticleSystem::FinishIfDone() {
    if (!m_stopPending || m_emitting || m_paused || !m_particles.empty()) return;
    // Cleared before the action runs, because a callback may call Play, which sets it again;
    // clearing it afterwards would lose the new cycle's stop.
    m_stopPending = false;
    switch (main.stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Callback:
        m_OnStopped.Invoke();
        break;
    case ParticleStopAction::Disable:
        gameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Destroy(&gameObject());
        break;
    }
}

Matrix4x4 ParticleSystem::WorldMatrix() const {
    if (main.simulationSpace != ParticleSimulationSpace::World) return Matrix4x4::identity();
    return transform().localToWorldMatrix();
}

const std::shared_ptr<Sprite>& ParticleSystem::DrawnSprite() const {
    if (m_Material && m_Material->sprite) return m_Material->sprite;
    return m_Sprite;
}

void ParticleSystem::PopulateMesh(UIMesh& mesh) const {
    if (m_particles.empty()) return;
    const std::shared_ptr<Sprite>& sprite = DrawnSprite();
    mesh.page = sprite ? sprite->page : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
    if (sprite && sprite->page && sprite->page->width() > 0 && sprite->page->height() > 0) {
        const Rect& s = sprite->rect;
        float w = static_cast<float>(sprite->page->width()), h = static_cast<float>(sprite->page->height());
        // Pixels become fractions of the page: a 64 by 32 rect at (64, 32) on a 256 by 128 page
        // gives u and v from 0.25 to 0.5. Its aspect is 0.5, so size 20 draws 20 wide and 10 high.
        u0 = s.x / w, v0 = s.y / h, u1 = (s.x + s.width) / w, v1 = (s.y + s.height) / h;
        if (s.width > 0) aspect = s.height / s.width;
    }
    Color tint = vertexColor();
    if (m_Material) tint = tint * m_Material->tint;

    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    // The mesh is in the object's own axes, so world-space centres are brought back through its
    // current placement, which keeps them still on the canvas while the object moves.
    const Matrix4x4 toLocal = world ? transform().worldToLocalMatrix() : Matrix4x4::identity();
    const bool colorCurve = !overLifetime.color.empty(), sizeCurve = !overLifetime.size.empty();
    mesh.vertices.reserve(mesh.vertices.size() + m_particles.size() * 4);
    mesh.indices.reserve(mesh.indices.size() + m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1.f;
        float size = sizeCurve ? p.size * overLifetime.size.Evaluate(t) : p.size;
        Color color = p.color * tint;
        if (colorCurve) color = color * overLifetime.color.Evaluate(t);
        if (size <= 0 || color.a <= 0) continue; // nothing to see
        Vector2 centre = p.position;
        if (world) {
            Vector3 l = toLocal.MultiplyPoint({centre.x, centre.y, 0});
            centre = {l.x, l.y};
        }
        float a = p.rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        float hw = size * 0.5f, hh = size * aspect * 0.5f;
        // Corners go round from lower left through upper left, and the two triangles share the
        // diagonal to the upper right. The lower corners take v1, as v grows downwards on the
        // page.
        int base = mesh.AddVertex(centre + Rotate({-hw, -hh}, c, s), {u0, v1}, color);
        mesh.AddVertex(centre + Rotate({-hw, hh}, c, s), {u0, v0}, color);
        mesh.AddVertex(centre + Rotate({hw, hh}, c, s), {u1, v0}, color);
        mesh.AddVertex(centre + Rotate({hw, -hh}, c, s), {u1, v1}, color);
        mesh.AddTriangle(base, base + 1, base + 2);
        mesh.AddTriangle(base, base + 2, base + 3);
    }
}

} // namespace Engine
