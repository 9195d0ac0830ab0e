// The cheaply reseeded source: a game reseeds it for every offer of pieces, so what matters is
// that a seed replays its sequence and that the first draws after nearby seeds are unrelated.
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Engine::FastRandomSource;

std::vector<int> Take(FastRandomSource& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000000));
    return out;
}

TEST(FastRandomSource, ASeedReplaysItsSequenceAndNeighbouringSeedsDoNot) {
    FastRandomSource a(42), b(42), c(43);
    auto first = Take(a, 200);
    EXPECT_EQ(Take(b, 200), first);
    a.Seed(42);
    EXPECT_EQ(Take(a, 200), first) << "seeding again restarts the sequence";
    auto other = Take(c, 200);
    int same = 0;
    for (size_t i = 0; i < first.size(); ++i) same += first[i] == other[i];
    EXPECT_LE(same, 1);
}

TEST(FastRandomSource, TheFirstDrawsAfterConsecutiveSeedsAreUniform) {
    // Reseeding with 0, 1, 2, … and taking one draw each: the draws must spread as evenly as
    // a single long sequence would.
    int counts[6] = {};
    std::set<std::vector<int>> triples;
    const int seeds = 60000;
    for (int s = 0; s < seeds; ++s) {
        FastRandomSource r(static_cast<std::uint32_t>(s));
        ++counts[r.Range(0, 6)];
        if (s < 2000) triples.insert({r.Range(0, 100), r.Range(0, 100), r.Range(0, 100)});
    }
    for (int v = 0; v < 6; ++v) EXPECT_NEAR(counts[v], seeds / 6, 500) << v;
    EXPECT_GT(triples.size(), 1990u) << "nearby seeds repeat their draws";
}

TEST(FastRandomSource, RangesKeepTheirBounds) {
    FastRandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = r.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.Range(5, 5), 5);
}

} // namespace
