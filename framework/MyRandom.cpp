#include "framework/MyRandom.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <spdlog/spdlog.h>

namespace NoxUtils {

// Seeded from the process-wide source rather than the clock: that source is the one `--seed`
// sets, so a run given the same seed draws the same pieces, scores and effects.
MyRandom::MyRandom() : random(Engine::Random::Source().NextUInt()) {}

int MyRandom::Range(int min, int max) {
    auto& r = Instance().random;
    if (max <= min) {
        r.NextUInt();
        return min;
    }
    return r.Range(min, max);
}

float MyRandom::Range(float min, float max) {
    // 24 random bits over 2^24: a float in [0, 1), 1 itself never drawn.
    float unit = static_cast<float>(Instance().random.NextUInt() >> 8) * (1.0f / 16777216.0f);
    return min + unit * (max - min);
}

bool MyRandom::Bool() {
    return Range(0.f, 1.f) > 0.5f;
}

void MyRandom::SetSeed(int speed) {
    Instance().random.Seed(static_cast<std::uint32_t>(speed));
}

// Also from the process-wide source, so that a reseed in the middle of a run stays reproducible.
void MyRandom::ResetSeed() {
    Instance().random.Seed(Engine::Random::Source().NextUInt());
}

std::vector<int> MyRandom::GetNoRepeatIdList(int size, int min, int max) {
    if (size <= 0) return {};
    long long available = max > min ? static_cast<long long>(max) - min : 0;
    if (min <= 0 && 0 < max) --available; // 0 is never taken
    if (size > available) {
        spdlog::error("GetNoRepeatIdList: {} distinct non-zero values asked for, but [{}, {}) holds {}", size,
                      min, max, available);
        return {};
    }
    std::vector<int> out;
    out.reserve(size);
    while (static_cast<int>(out.size()) < size) {
        int id = Range(min, max);
        if (id != 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

namespace {
int CountedWeights(const std::vector<int>& weights, int limitCount) {
    int n = static_cast<int>(weights.size());
    return limitCount > 0 ? std::min(limitCount, n) : n;
}
} // namespace

int MyRandom::PickWeightIndex(const std::vector<int>& weights, int limitCount, int r) {
    int n = CountedWeights(weights, limitCount);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        total += weights[i];
        if (total >= r) return i;
    }
    return -1;
}

int MyRandom::WeightIndex(const std::vector<int>& weights, int limitCount) {
    int n = CountedWeights(weights, limitCount);
    int sum = std::accumulate(weights.begin(), weights.begin() + n, 0);
    // With no weight, Range(1, 1) gives 1, which no running total of zeros reaches: -1.
    return PickWeightIndex(weights, limitCount, Range(1, sum + 1));
}

std::vector<int> MyRandom::SplitInt(int sum, int piece) {
    if (piece <= 1) return {sum};
    std::vector<int> parts;
    int left = sum;
    for (int i = 0; i < piece - 1; ++i) {
        int b = static_cast<int>(std::ceil(Range(0.f, 1.f) * static_cast<float>(left / 2)));
        parts.insert(parts.begin(), b);
        left -= b;
    }
    parts.insert(parts.begin(), left);
    return parts;
}

std::vector<float> MyRandom::SplitFloat(float sum, int piece) {
    if (piece < 2) return {sum};
    std::vector<float> parts;
    float total = 0;
    for (int i = 0; i < piece; ++i) {
        float d = Range(0.f, 1.f);
        parts.insert(parts.begin(), d);
        total += d;
    }
    if (total <= 0) { // every draw was 0: equal shares instead of a division by zero
        std::fill(parts.begin(), parts.end(), sum / static_cast<float>(piece));
        return parts;
    }
    for (float& p : parts) p *= sum / total;
    return parts;
}

Engine::Vector2 MyRandom::Circle2D(float rMin, float rMax) {
    float r = Range(rMin, rMax);
    float a = Range(0.f, 6.2831855f);
    return {r * std::cos(a), r * std::sin(a)};
}

Engine::Vector3 MyRandom::Circle3D(float rMin, float rMax, Engine::Vector3 direction) {
    Engine::Vector2 p = Circle2D(rMin, rMax);
    if (direction == Engine::Vector3{0, 1, 0} || direction == Engine::Vector3{0, -1, 0}) return {p.x, 0, p.y};
    return {p.x, p.y, 0};
}

std::string MyRandom::String(int codeLength) {
    if (codeLength <= 0) return "";
    // Digits, lower case without 'o', upper case without 'O' and with 'P' twice.
    static const std::string alphabet = "0123456789abcdefghijklmnpqrstuvwxyzABCDEFGHIJKLMNPPQRSTUVWXYZ";
    std::string code;
    code.reserve(codeLength);
    for (int i = 0; i < codeLength; ++i) code += alphabet[Range(0, static_cast<int>(alphabet.size()))];
    return code;
}

} // namespace NoxUtils
