/*
 * Exercises the static random helpers of MyRandom: ranges, weighted and distinct picks, shuffles,
 * splits, ring points and string codes. The static calls share one generator, so a test that wants
 * a fixed sequence calls SetSeed first and then checks properties such as bounds, counts and sums
 * rather than particular draws. Exact results are expected where the arguments leave a single
 * outcome or where the roll is passed in. The seeding test also drives the engine's own random
 * source, which ResetSeed and Destroy make the helpers follow again.
 */
#include "framework/MyRandom.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

namespace {

using NoxUtils::MyRandom;

// The range is a million wide so that two different sequences practically never agree on a whole
// run of draws, which is what makes the inequality check on two seeds meaningful.
std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(MyRandom::Range(0, 1000000));
    return out;
}

TEST(MyRandom, RangesStayInsideTheirBoundsAndCoverThem) {
    MyRandom::SetSeed(1);
    // An empty range gives back its lower bound.
    EXPECT_EQ(MyRandom::Range(3, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = MyRandom::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = MyRandom::Range(1.5f, 2.f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LT(f, 2.f);
    }
    // The upper bound is exclusive, so [-2, 3) holds -2, -1, 0, 1 and 2. With 2000 draws, missing
    // one of the five is practically impossible.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(MyRandom, IsReproducibleFromTheProcessSeed) {
    MyRandom::SetSeed(42);
    auto a = Draws(8);
    MyRandom::SetSeed(42);
    EXPECT_EQ(Draws(8), a);

    // ResetSeed and a fresh instance both follow the process-wide source that --seed sets.
    Engine::Random::InitState(7);
    // InitState comes before ResetSeed in both runs; the same pair of calls in the same order has
    // to reproduce the same draws.
    MyRandom::ResetSeed();
    auto b = Draws(8);
    Engine::Random::InitState(7);
    MyRandom::ResetSeed();
    EXPECT_EQ(Draws(8), b);
    // Rules out a ResetSeed that merely goes back to seed 42, which would repeat itself just as
    // well.
    EXPECT_NE(b, a);

    Engine::Random::InitState(9);
    // Drops the current instance, so the next draw has to come from a new one.
    MyRandom::Destroy();
    auto c = Draws(8);
    Engine::Random::InitState(9);
    MyRandom::Destroy();
    EXPECT_EQ(Draws(8), c);
}

TEST(MyRandom, PickWeightIndexFindsTheFirstRunningTotalThatReachesR) {
    const std::vector<int> weights{1, 0, 3};
    struct Case {
        int limit, r, index;
    };
    // The running totals of {1, 0, 3} are 1, 1 and 4: r = 1 stops at index 0, r = 2 to 4 at index
    // 2, and r = 5 is never reached and gives -1. The limit is how many leading weights count,
    // with 0 meaning all of them. Limit 1 leaves a total of 1, so r = 2 fails, while limit 9 is
    // longer than the list and acts like no limit.
    for (auto c : {Case{0, 1, 0}, Case{0, 2, 2}, Case{0, 3, 2}, Case{0, 4, 2}, Case{0, 5, -1}, Case{1, 2, -1},
                   Case{2, 1, 0}, Case{9, 4, 2}})
        EXPECT_EQ(MyRandom::PickWeightIndex(weights, c.limit, c.r), c.index) << c.limit << "/" << c.r;
}

TEST(MyRandom, WeightIndexNeverPicksAZeroWeight) {
    MyRandom::SetSeed(3);
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) {
        int k = MyRandom::WeightIndex({1, 0, 3}, 0);
        ASSERT_TRUE(k == 0 || k == 2) << k;
        ++counts[k];
    }
    // Index 2 owns 3 of the 4 weight units, hence 0.75. Over 4000 draws the usual deviation is
    // below 0.01, so 0.05 leaves ample room.
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.05);
    // With no weight at all there is nothing to pick, reported as -1. In the next check a limit of
    // 1 leaves index 0 as the only candidate.
    EXPECT_EQ(MyRandom::WeightIndex({0, 0}, 0), -1);
    EXPECT_EQ(MyRandom::WeightIndex({5, 5, 5}, 1), 0);
}

TEST(MyRandom, GetNoRepeatIdListDrawsDistinctNonZeroIds) {
    for (int seed = 0; seed < 20; ++seed) {
        MyRandom::SetSeed(seed);
        // Zero is left out of [0, 4), so just 1, 2 and 3 remain and all must be drawn. Their order
        // varies with the seed, hence the sort.
        auto ids = MyRandom::GetNoRepeatIdList(3, 0, 4);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << seed;
    }
    auto scores = MyRandom::GetNoRepeatIdList(34, 999, 2000);
    ASSERT_EQ(scores.size(), 34u);
    EXPECT_EQ(std::set<int>(scores.begin(), scores.end()).size(), 34u);
    EXPECT_TRUE(std::all_of(scores.begin(), scores.end(), [](int s) { return s >= 999 && s < 2000; }));
    // The range [-1, 2) spans zero, which is skipped here too.
    auto around = MyRandom::GetNoRepeatIdList(2, -1, 2);
    std::sort(around.begin(), around.end());
    EXPECT_EQ(around, (std::vector<int>{-1, 1}));
}

TEST(MyRandom, GetNoRepeatIdListRefusesWhatTheRangeCannotHold) {
    struct Case {
        int size, min, max;
    };
    // Too large a request yields an empty list, not a shorter one. Without zero, [0, 4) holds
    // three ids for four wanted, [0, 1) none and [-1, 2) two for three wanted. The last two rows
    // are an empty and a reversed range.
    for (auto c : {Case{4, 0, 4}, Case{1, 0, 1}, Case{3, -1, 2}, Case{1, 5, 5}, Case{2, 7, 3}})
        EXPECT_TRUE(MyRandom::GetNoRepeatIdList(c.size, c.min, c.max).empty())
            << c.size << " in [" << c.min << "," << c.max << ")";
}

TEST(MyRandom, ListPicksKeepTheElementsAndTheirCount) {
    MyRandom::SetSeed(11);
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(MyRandom::List(std::vector<int>{}), 0);
    EXPECT_EQ(MyRandom::List(std::vector<int>{9}), 9);
    EXPECT_EQ(MyRandom::ListWeight(list, {0, 0, 0, 0, 0, 0}), 6); // no weight: the last element
    // The weights may be fewer than the elements; the only non-zero one sits at index 2, which is
    // the element 3.
    EXPECT_EQ(MyRandom::ListWeight(list, {0, 0, 7}), 3);
    const int arr[] = {4, 4};
    EXPECT_EQ(MyRandom::Array(arr), 4);
    for (int round = 0; round < 50; ++round) {
        auto three = MyRandom::ListMult(list, 3);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
        // The weight of 100 makes 6 the likely first pick; if it stayed in the draw, it would come
        // up twice in about nine rounds of ten.
        auto weighted = MyRandom::ListMultWeight(list, {1, 1, 1, 1, 1, 100}, 2);
        ASSERT_EQ(weighted.size(), 2u);
        EXPECT_NE(weighted[0], weighted[1]);
        auto shuffled = MyRandom::Shuffle(list);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
    }
    // Asking for more than the list holds is capped at its size.
    EXPECT_EQ(MyRandom::ListMult(list, 10).size(), list.size());
    auto self = list;
    MyRandom::ShuffleSelf(self);
    EXPECT_TRUE(std::is_permutation(self.begin(), self.end(), list.begin()));
}

TEST(MyRandom, SplitsAddUpToTheSum) {
    MyRandom::SetSeed(5);
    struct Case {
        int sum, piece;
    };
    // 7 in 3 does not divide evenly, so the remainder must not get lost, and a sum of 0 still has
    // to give three parts.
    for (auto c : {Case{100, 4}, Case{7, 3}, Case{50, 1}, Case{0, 3}}) {
        auto parts = MyRandom::SplitInt(c.sum, c.piece);
        EXPECT_EQ(parts.size(), static_cast<size_t>(std::max(c.piece, 1))) << c.sum << "/" << c.piece;
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), c.sum) << c.sum << "/" << c.piece;
        auto shares = MyRandom::SplitFloat(static_cast<float>(c.sum), c.piece);
        EXPECT_EQ(shares.size(), static_cast<size_t>(std::max(c.piece, 1)));
        EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.f), c.sum, 1e-3f);
    }
}

TEST(MyRandom, CirclePointsLieInTheRing) {
    MyRandom::SetSeed(8);
    for (int i = 0; i < 200; ++i) {
        Engine::Vector2 p = MyRandom::Circle2D(2, 3);
        // The small margin absorbs float rounding in the point and its length.
        ASSERT_GE(p.magnitude(), 2 - 1e-4f);
        ASSERT_LE(p.magnitude(), 3 + 1e-4f);
    }
    EXPECT_EQ(MyRandom::Circle3D(1, 1, {0, 1, 0}).y, 0);
    EXPECT_EQ(MyRandom::Circle3D(1, 1, {1, 0, 0}).z, 0);
}

TEST(MyRandom, StringCodesUseTheAlphabet) {
    EXPECT_EQ(MyRandom::String(0), "");
    std::string code = MyRandom::String(12);
    ASSERT_EQ(code.size(), 12u);
    // The alphabet has neither the lower nor the upper case letter o, while the digit 0 is part of
    // it.
    EXPECT_EQ(code.find_first_not_of("0123456789abcdefghijklmnpqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ"),
              std::string::npos);
}

} // namespace
