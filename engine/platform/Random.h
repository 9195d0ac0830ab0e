#pragma once
#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

namespace Engine {

// A seed that differs from call to call (time-based), for sources that are not seeded on purpose.
std::uint32_t TimeSeed();

// A 32-bit permuted congruential generator (PCG-XSH-RR over a 64-bit state). Its whole state is
// two words, so a new seed costs a few multiplications: the generator for sources that are
// reseeded often. Its output is fixed by the algorithm, like the Mersenne twister's.
class Pcg32 {
public:
    using result_type = std::uint32_t;

    explicit Pcg32(std::uint32_t s = 5489u) { seed(s); }

    void seed(std::uint32_t s) {
        m_State = 0;
        m_Inc = (std::uint64_t{s} << 1) | 1u; // the stream follows the seed as well
        (*this)();
        m_State += 0x853C49E6748FEA9Bull ^ (std::uint64_t{s} * 0x9E3779B97F4A7C15ull);
        (*this)();
    }

    result_type operator()() {
        std::uint64_t old = m_State;
        m_State = old * 6364136223846793005ull + m_Inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Inc = 1;
};

// A seeded random source over a 32-bit generator. The mapping to ranges is our own code, and both
// generators have outputs fixed by their algorithms, so a seed gives the same numbers with every
// compiler and standard library.
template <class Bits>
class BasicRandomSource {
public:
    BasicRandomSource() : m_Engine(TimeSeed()) {} // seeded from the time
    explicit BasicRandomSource(std::uint32_t seed) : m_Engine(seed) {}

    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }
    std::uint32_t NextUInt() { return static_cast<std::uint32_t>(m_Engine()); }

    // min when maxExclusive <= min
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
        // Multiply-and-shift with rejection of the biased low part (Lemire): unbiased for every span.
        std::uint64_t m = std::uint64_t{NextUInt()} * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = std::uint64_t{NextUInt()} * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
    }

    // between the two, whichever is larger
    float Range(float min, float maxInclusive) {
        // In double, so that even -FLT_MAX..FLT_MAX neither overflows nor leaves the range when rounded.
        double t = Value();
        double r = min + (static_cast<double>(maxInclusive) - min) * t;
        auto f = static_cast<float>(r);
        return std::clamp(f, std::min(min, maxInclusive), std::max(min, maxInclusive));
    }

    // 0..1, both included
    float Value() {
        // 24 random bits over 2^24 - 1: every step exact in a float, and both 0 and 1 reachable.
        return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
    }

    // uniform over the disc of radius 1
    Vector2 InsideUnitCircle() {
        // Rejection from the square: plain arithmetic only, so no libm differences creep in.
        for (;;) {
            Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
            if (p.sqrMagnitude() <= 1.f) return p;
        }
    }

private:
    Bits m_Engine;
};

// The engine's source: the standard 32-bit Mersenne twister, whose output the C++ standard fixes.
using RandomSource = BasicRandomSource<std::mt19937>;
// The same mappings over Pcg32, for sources that are reseeded often.
using FastRandomSource = BasicRandomSource<Pcg32>;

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

} // namespace Engine
