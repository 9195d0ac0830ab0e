#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

namespace Engine {

// A seeded random source. The engine is the standard 32-bit Mersenne twister, whose output the C++
// standard fixes; the mapping to ranges is our own code, so a seed gives the same numbers with every
// compiler and standard library.
class RandomSource {
public:
    RandomSource(); // seeded from the time
    explicit RandomSource(std::uint32_t seed) : m_Engine(seed) {}

    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }
    std::uint32_t NextUInt() { return static_cast<std::uint32_t>(m_Engine()); }

    int Range(int min, int maxExclusive);       // min when maxExclusive <= min
    float Range(float min, float maxInclusive); // between the two, whichever is larger
    float Value();                              // 0..1, both included
    Vector2 InsideUnitCircle();                 // uniform over the disc of radius 1

private:
    std::mt19937 m_Engine;
};

// The process-wide random source, seeded from the time until InitState is called.
// Mind the overloads: Range(0, 10) draws ints, Range(0.f, 10.f) floats. Main thread only.
class Random {
public:
    static void InitState(std::uint32_t seed) { Source().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Source().Range(min, maxInclusive); }
    static float value() { return Source().Value(); }
    static Vector2 insideUnitCircle() { return Source().InsideUnitCircle(); }

    static RandomSource& Source();
};

// A seed that differs from call to call (time-based), for sources that are not seeded on purpose.
std::uint32_t TimeSeed();

} // namespace Engine
