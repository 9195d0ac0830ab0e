#include "engine/platform/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Engine {

std::uint32_t TimeSeed() {
    static std::atomic<std::uint64_t> calls{0};
    auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() << 17);
    // splitmix64 finaliser: nearby times give unrelated seeds
    std::uint64_t z = ticks + 0x9E3779B97F4A7C15ull * (calls.fetch_add(1) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z ^ (z >> 32));
}

RandomSource::RandomSource() : m_Engine(TimeSeed()) {}

int RandomSource::Range(int min, int maxExclusive) {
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

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1: every step exact in a float, and both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float maxInclusive) {
    // In double, so that even -FLT_MAX..FLT_MAX neither overflows nor leaves the range when rounded.
    double t = Value();
    double r = min + (static_cast<double>(maxInclusive) - min) * t;
    auto f = static_cast<float>(r);
    return std::clamp(f, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Vector2 RandomSource::InsideUnitCircle() {
    // Rejection from the square: plain arithmetic only, so no libm differences creep in.
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

} // namespace Engine
