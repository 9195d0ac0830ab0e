/*
 * Samples curves and gradients over a particle's life and supplies repeatable random numbers. Keys
 * go in through InsertSorted, which keeps each vector ordered by time, and Sample relies on that
 * order for its binary search. ParticleRandom stands apart: Seed fixes the state, and each Next
 * advances it.
 */
#include "engine/particles/ParticleTypes.h"

#include <algorithm>

namespace Engine {

namespace {

// The piecewise-linear value of sorted keys at `t`; `fallback` when there are none.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Here t lies strictly between the first and last key times, so both next and next - 1 are
    // real keys.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 1.f;
    return get(*prev) + (get(*next) - get(*prev)) * f;
}

template <class K>
void InsertSorted(std::vector<K>& keys, K key) {
    // A key with an equal time goes after the existing ones, so two keys at one time make a step:
    // the later one applies from that time on.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), key.time, [](float v, const K& k) { return v < k.time; });
    keys.insert(at, key);
}

} // namespace

LifetimeCurve::LifetimeCurve(std::initializer_list<Key> keys) {
    for (auto k : keys) AddKey(k.time, k.value);
}

void LifetimeCurve::AddKey(float time, float value) {
    InsertSorted(m_keys, Key{time, value});
}

float LifetimeCurve::Evaluate(float t) const {
    return Sample(m_keys, t, 1.f, [](const Key& k) { return k.value; });
}

ColorGradient ColorGradient::FadeOut() {
    ColorGradient g;
    g.AddAlphaKey(0, 1);
    g.AddAlphaKey(1, 0);
    return g;
}

void ColorGradient::AddColorKey(float time, Color color) {
    InsertSorted(m_colors, ColorKey{time, color});
}
void ColorGradient::AddAlphaKey(float time, float alpha) {
    InsertSorted(m_alphas, AlphaKey{time, alpha});
}

Color ColorGradient::Evaluate(float t) const {
    Color c = Sample(m_colors, t, Color::white(),
                     [](const ColorKey& k) { return Color(k.color.r, k.color.g, k.color.b, 1); });
    c.a = Sample(m_alphas, t, 1.f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

void ParticleRandom::Seed(uint32_t seed) {
    // A splitmix32-style scramble so that neighbouring seeds start far apart; xorshift
    // must never hold 0.
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Zero is a fixed point of the shifts in Next, which would then return 0 forever.
    m_state = z ? z : 0x6D2B79F5u;
}

uint32_t ParticleRandom::Next() {
    uint32_t x = m_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return m_state = x;
}

float ParticleRandom::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding
    // cannot reach 1.
    return static_cast<float>(Next() >> 8) * (1.f / 16777216.f);
}

} // namespace Engine
