/*
 * Mixes the wall clock, the steady clock and a call count into a 32-bit seed, and holds the one
 * shared source, which seeds itself that way on first use.
 */
#include "engine/platform/Random.h"

#include <atomic>
#include <chrono>

namespace Engine {

std::uint32_t TimeSeed() {
    // Makes calls within the same clock tick differ, from several threads too.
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

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

} // namespace Engine
