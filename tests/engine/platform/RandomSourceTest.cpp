/*
 * Checks the random source's mappings from raw numbers to ints, floats and points in a disc, then
 * the static Random facade over a shared source. Most tests fix a seed, so a statistical bound
 * gives the same result on each run and cannot fail by chance. The bounds are several standard
 * deviations wide, which lets a changed generator pass if it is still uniform. The facade test
 * relies on both sides drawing in the same order.
 */
#include "engine/platform/Random.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {
using Engine::Random;
using Engine::RandomSource;

// One draw of every kind, so a sequence comparison covers every mapping.
struct Draws {
    std::vector<int> ints;
    std::vector<float> floats;
    bool operator==(const Draws&) const = default;
};

// The kinds are interleaved on one source, so a mapping that consumed a different amount of
// randomness would shift all the draws after it.
Draws Take(RandomSource& r, int n) {
    Draws d;
    for (int i = 0; i < n; ++i) {
        d.ints.push_back(r.Range(-50, 50));
        d.floats.push_back(r.Range(-2.f, 3.f));
        d.floats.push_back(r.Value());
        Engine::Vector2 p = r.InsideUnitCircle();
        d.floats.push_back(p.x);
        d.floats.push_back(p.y);
    }
    return d;
}

TEST(RandomSource, ASeedGivesTheSameSequenceEveryTime) {
    RandomSource a(42), b(42);
    Draws first = Take(a, 500);
    EXPECT_EQ(first, Take(b, 500));
    a.Seed(42);
    EXPECT_EQ(Take(a, 500), first) << "seeding again restarts the sequence";

    RandomSource other(43);
    Draws different = Take(other, 500);
    int same = 0;
    for (std::size_t i = 0; i < first.ints.size(); ++i) same += first.ints[i] == different.ints[i];
    // Two unrelated sequences over 100 values agree about 5 times in 500 draws, so 25 leaves ample
    // room.
    EXPECT_LT(same, 25) << "seeds 42 and 43 should give unrelated sequences";
}

TEST(RandomSource, IntRangeStaysWithinMinAndBelowMax) {
    struct Case {
        int min, max;
    };
    // The last case spans 2^32 - 1 values, more than an int can hold, so a width computed as max -
    // min in int would overflow.
    for (auto c : {Case{0, 1}, Case{0, 2}, Case{-3, -2}, Case{-5, 5}, Case{1, 4}, Case{0, 7},
                   Case{INT_MIN, INT_MIN + 1}, Case{INT_MAX - 1, INT_MAX}, Case{INT_MIN, INT_MAX}}) {
        RandomSource r(7);
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++seen[v];
        }
        long long span = static_cast<long long>(c.max) - c.min;
        // With at most 16 values, 5000 draws give each one over 300 on average, so a missing value
        // means it cannot be reached.
        if (span <= 16) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value drawn";
        }
    }
}

// When max is not above min there is nothing to draw from, and the result is min, even if max is
// smaller.
TEST(RandomSource, EmptyIntRangeGivesMin) {
    RandomSource r(1);
    struct Case {
        int min, max;
    };
    for (auto c : {Case{5, 5}, Case{5, 3}, Case{INT_MAX, INT_MIN}, Case{-1, -9}})
        EXPECT_EQ(r.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
}

TEST(RandomSource, IntRangeIsUniform) {
    RandomSource r(2024);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[r.Range(0, 6)];
    // The standard deviation of each count is about 91, so 500 is more than five of them.
    for (int v = 0; v < 6; ++v) EXPECT_NEAR(counts[v], 10000, 500) << v;

    // A span of 3 * 2^30: taking the raw number modulo the span would put half the draws in the first
    // third instead of a third.
    const int min = INT_MIN, max = static_cast<int>(INT_MIN + 3LL * (1 << 30));
    int firstThird = 0;
    // The limit min + 2^30 is a third of the way up, so 10000 of 30000 draws should fall below it;
    // the modulo would give about 15000.
    for (int i = 0; i < 30000; ++i) firstThird += r.Range(min, max) < min + (1 << 30);
    EXPECT_NEAR(firstThird, 10000, 400);
}

TEST(RandomSource, FloatRangeStaysBetweenItsEnds) {
    struct Case {
        float a, b;
    };
    // The ends may come in either order, as in 3 to 1. From -FLT_MAX to FLT_MAX the difference b -
    // a overflows to infinity, which the isfinite check would catch. The upper end is allowed,
    // unlike for ints.
    for (auto c : {Case{0.f, 1.f}, Case{-2.5f, 2.5f}, Case{0.1f, 0.3f}, Case{1.f, 1.f}, Case{3.f, 1.f},
                   Case{-FLT_MAX, FLT_MAX}, Case{1e-30f, 1e30f}}) {
        RandomSource r(9);
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 5000; ++i) {
            float v = r.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v)) << c.a << ".." << c.b;
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
        }
    }
    RandomSource r(10);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) sum += r.Range(0.f, 10.f);
    EXPECT_NEAR(sum / 20000, 5.0, 0.1);
}

TEST(RandomSource, ValueCoversZeroToOne) {
    RandomSource r(11);
    // Started at the opposite ends, so that the draws themselves have to pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomSource, InsideUnitCircleIsUniformOverTheDisc) {
    RandomSource r(12);
    const int n = 20000;
    int inner = 0, quadrant[4] = {};
    for (int i = 0; i < n; ++i) {
        Engine::Vector2 p = r.InsideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.f);
        // Picking the radius uniformly would crowd the middle and put half the points here instead
        // of a quarter.
        inner += p.sqrMagnitude() <= 0.25f; // radius 0.5 holds a quarter of the area
        // A negative x adds 1 and a negative y adds 2, giving an index from 0 to 3.
        ++quadrant[(p.x < 0) + 2 * (p.y < 0)];
    }
    EXPECT_NEAR(inner, n / 4, n / 50);
    for (int q = 0; q < 4; ++q) EXPECT_NEAR(quadrant[q], n / 4, n / 50) << q;
}

TEST(RandomFacade, InitStateReplaysTheDrawsOfThatSeed) {
    Random::InitState(77);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(static_cast<float>(Random::Range(0, 1000)));
        first.push_back(Random::Range(0.f, 1.f));
        first.push_back(Random::value());
        first.push_back(Random::insideUnitCircle().x);
    }
    RandomSource same(77);
    for (int i = 0; i < 50; ++i) {
        // Each round stored four values, so round i starts at 4 * i. The ints were stored as
        // floats, which is exact for numbers this small.
        EXPECT_EQ(first[4 * i], static_cast<float>(same.Range(0, 1000))) << i;
        EXPECT_EQ(first[4 * i + 1], same.Range(0.f, 1.f)) << i;
        EXPECT_EQ(first[4 * i + 2], same.Value()) << i;
        EXPECT_EQ(first[4 * i + 3], same.InsideUnitCircle().x) << i;
    }
}

TEST(RandomFacade, SourcesSeededFromTheTimeDiffer) {
    RandomSource a, b;
    int same = 0;
    for (int i = 0; i < 8; ++i) same += a.NextUInt() == b.NextUInt();
    // A single equal pair may be chance; eight out of eight would mean both sources started from
    // the same state.
    EXPECT_LT(same, 8);
}

} // namespace
