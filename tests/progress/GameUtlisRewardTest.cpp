/*
 * Checks the gems and points paid for cleared lines. The gem amount depends on the stored exchange
 * steps and diamond count, so those tests launch the player's data first, while the score needs
 * only the line count.
 */
#include "model/GameUtlis.h"

#include <gtest/gtest.h>

#include "tests/progress/GameDataFixture.h"

namespace {

using Block::GameData;
using Block::GameUtlis;

using GameUtlisReward = ProgressTest::GameDataTest;

TEST_F(GameUtlisReward, GemsBeforeLittleDiamondModeGrowWithTheLines) {
    Launch();
    struct Case {
        int lines;
        float gems;
    };
    for (auto c : {Case{-3, 0}, Case{0, 0}, Case{1, 10}, Case{2, 25}, Case{8, 115}})
        EXPECT_FLOAT_EQ(GameUtlis::GetRewardGem(c.lines), c.gems) << c.lines;
}

TEST_F(GameUtlisReward, GemsInLittleDiamondModeTaperAsTheCountNearsTheLastStep) {
    GameData& data = Launch();
    // Index 4 switches the mode on; without it the diamond count would not be tested at all.
    data.SetDiamondChangeStateArray(4, 1);
    struct Case {
        float diamonds;
        int lines;
        float gems;
    };
    // Here r is the count divided by 560. 224 gives 0.4, halfway to the 0.8 of 448, and pays 13,
    // halfway between 25 and 1.
    for (auto c : {Case{500, 2, 1},    // r ≈ 0.893
                   Case{520, 2, 0.1f}, // r ≈ 0.929
                   Case{555, 2, 0},    // r ≈ 0.991
                   Case{600, 2, 0}, Case{0, 2, 25}, Case{224, 2, 13}, Case{448, 2, 1}, Case{448, 5, 1},
                   Case{500, 0, 0}}) {
        data.SetDiamondNum(c.diamonds);
        EXPECT_NEAR(GameUtlis::GetRewardGem(c.lines), c.gems, 1e-4) << c.diamonds << " / " << c.lines;
    }
    // Nearer the last step never pays more.
    data.SetDiamondNum(0);
    // The pay at 0 diamonds is the ceiling from which the loop may only go down.
    float previous = GameUtlis::GetRewardGem(3);
    for (int d = 0; d <= 600; d += 8) {
        data.SetDiamondNum(static_cast<float>(d));
        float gems = GameUtlis::GetRewardGem(3);
        EXPECT_LE(gems, previous) << d;
        previous = gems;
    }
}

TEST(GameUtlisScore, PointsPerLineCount) {
    struct Case {
        int count, points;
    };
    // The points rise in steps: 2 and 3 lines pay the same 30, and from 8 on they stay at 400.
    for (auto c : {Case{0, 0}, Case{1, 10}, Case{2, 30}, Case{3, 30}, Case{4, 100}, Case{5, 150},
                   Case{6, 200}, Case{7, 300}, Case{8, 400}, Case{9, 400}, Case{-1, 400}, Case{1000, 400}})
        EXPECT_EQ(GameUtlis::AddScore(c.count), c.points) << c.count;
}

} // namespace
