#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Sprite;

// A value drawn once for each new particle: a constant, or uniform between two bounds.
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {} // NOLINT
    constexpr MinMaxFloat(float a, float b) : min(a), max(b) {}

    constexpr bool isConstant() const { return min == max; }
    // The value at `t` in 0..1 between the bounds.
    constexpr float Evaluate(float t) const { return min + (max - min) * t; }
};

// A colour drawn once for each new particle: a constant, or a blend between two colours.
struct MinMaxColor {
    Color min = Color::white();
    Color max = Color::white();

    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {} // NOLINT
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}

    constexpr bool isConstant() const { return min == max; }
    constexpr Color Evaluate(float t) const { return Color::Lerp(min, max, t); }
};

// A piecewise-linear curve over a particle's life (0 at birth, 1 at death). Keys are kept
// sorted by time; before the first and after the last key the curve holds its end values.
// An empty curve is 1 everywhere.
class LifetimeCurve {
public:
    struct Key {
        float time;
        float value;
    };
    LifetimeCurve() = default;
    LifetimeCurve(std::initializer_list<Key> keys);
    // From `from` at birth to `to` at death.
    static LifetimeCurve Linear(float from, float to) { return {{0, from}, {1, to}}; }

    void AddKey(float time, float value);
    bool empty() const { return m_keys.empty(); }
    const std::vector<Key>& keys() const { return m_keys; }
    float Evaluate(float t) const;

private:
    std::vector<Key> m_keys;
};

// Colour over a particle's life: colour keys and alpha keys, each piecewise linear like a
// LifetimeCurve. Missing colour keys read as white, missing alpha keys as 1.
class ColorGradient {
public:
    struct ColorKey {
        float time;
        Color color; // its alpha is not used
    };
    struct AlphaKey {
        float time;
        float alpha;
    };
    ColorGradient() = default;
    // Fades from fully opaque at birth to fully transparent at death.
    static ColorGradient FadeOut();

    void AddColorKey(float time, Color color);
    void AddAlphaKey(float time, float alpha);
    bool empty() const { return m_colors.empty() && m_alphas.empty(); }
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> m_colors;
    std::vector<AlphaKey> m_alphas;
};

// A number of particles emitted at once at a time of the cycle, optionally repeated.
struct ParticleBurst {
    float time = 0;       // seconds from the start of the cycle
    int count = 1;        // particles per shot
    int cycles = 1;       // shots
    float interval = 0.f; // seconds between shots
};

// Where new particles start and which way they go, in the system's own axes (x right,
// y up). The direction of Cone and Box is the axis, `rotation` degrees counter-clockwise
// from up.
enum class ParticleShapeType {
    Point,  // from the origin, in any direction of the arc
    Circle, // from inside the disc of `radius` (or its rim), outwards
    Cone,   // from the base segment of half-width `radius`, within `angle` degrees of the axis
    Box,    // from inside the box of `boxSize` centred on the origin, along the axis
};

// How the drawn particles look: a tint over a texture. Shared between systems, as a
// renderer material is: changing one changes every system that uses it.
struct ParticleMaterial {
    std::string name;
    Color tint = Color::white();
    std::shared_ptr<Sprite> sprite; // null draws plain coloured squares
};

// Whether a stop lets the particles alive live out their lives.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// What a system does once it has stopped and its last particle is gone.
enum class ParticleStopAction {
    None,
    Disable,  // deactivates its object
    Destroy,  // destroys its object
    Callback, // raises onStopped
};

// Where the particles live once emitted: moving with the system's object, or left behind
// in canvas space where they were born.
enum class ParticleSimulationSpace { Local, World };

// A small, fast and fully reproducible random source, one per system (xorshift32 over a
// scrambled seed).
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t Next();
    float Value(); // 0 (included) to 1 (excluded)
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    uint32_t m_state = 1;
};

} // namespace Engine
