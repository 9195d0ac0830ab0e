/*
 * Pins the model's shape turns, level weights, cell coordinates, score counter and event hub to
 * fixed values. Shapes go from BlockConfig through the turns of GameUtlis and are compared by
 * their cells, or by pointer where the same object must come back. The event tests work on
 * listener lists that EventManager shares statically, so they take their listeners out again
 * before the locals those capture go out of scope.
 */
#include "model/BlockConfig.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"
#include "model/GameLevelConfig.h"
#include "model/GameUtlis.h"

#include <gtest/gtest.h>

using namespace Block;

TEST(Turns, QuarterTurnsOfTheT) {
    struct Case {
        int dir;
        Matrix expected;
    };
    // Directions count clockwise quarter turns. The unturned T is {{0,1,0},{1,1,1}}; in direction
    // 1 its left column, read from the bottom up, becomes the top row {1,0}.
    const Case cases[] = {
        {1, Matrix{{1, 0}, {1, 1}, {1, 0}}},
        {2, Matrix{{1, 1, 1}, {0, 1, 0}}},
        {3, Matrix{{0, 1}, {1, 1}, {0, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*GameUtlis::SetMtrixDir(BlockConfig::O_Block7(), c.dir), c.expected) << "dir " << c.dir;
}

TEST(Turns, BarsTurnBetweenUprightAndFlat) {
    EXPECT_EQ(*GameUtlis::SetMtrixDir(BlockConfig::O_Block2(), 1), (Matrix{{1, 1, 1}}));
    EXPECT_EQ(*GameUtlis::SetMtrixDir(BlockConfig::O_Block2(), 2), (Matrix{{1}, {1}, {1}}));
}

TEST(Turns, IdentitiesAndBadDirections) {
    const MatrixPtr& t = BlockConfig::O_Block7();
    EXPECT_EQ(GameUtlis::SetMtrixDir(t, 0).get(), t.get()) << "direction 0 hands back the same object";
    // Directions outside 0 to 3 don't wrap round: 4 is not taken as 0, and the result is an empty
    // matrix rather than a null pointer.
    EXPECT_TRUE(GameUtlis::SetMtrixDir(t, 4)->empty());
    EXPECT_TRUE(GameUtlis::SetMtrixDir(t, -1)->empty());
    const MatrixPtr& bar = BlockConfig::O_Block3();
    EXPECT_EQ(GameUtlis::TurnMtrix(bar).get(), bar.get());
    // Four quarter turns and two half turns come back to the shape, for every shape.
    for (size_t i = 0; i < BlockConfig::Shapes().size(); ++i) {
        const MatrixPtr& s = BlockConfig::Shapes()[i];
        MatrixPtr r = s;
        // Four turns the wrong way would also come back to the shape, so this loop can't tell the
        // direction; the T cases above do that.
        for (int k = 0; k < 4; ++k) r = GameUtlis::SetMtrixDir(r, 1);
        EXPECT_EQ(*r, *s) << "shape " << i;
        EXPECT_EQ(*GameUtlis::TurnMtrix(GameUtlis::TurnMtrix(s)), *s) << "shape " << i;
        EXPECT_EQ(GameUtlis::SetMtrixDir(s, 2)->count(), s->count()) << "shape " << i;
    }
    // The counter-clockwise quarter turn undoes one clockwise quarter turn.
    EXPECT_EQ(*GameUtlis::TransposeMtrix(GameUtlis::SetMtrixDir(t, 1)), *t);
}

TEST(LevelTables, BandsAndOrder) {
    struct Case {
        int level;
        int band; // 0..4
    };
    // Expected weights, indexed by band. Level 5 is in band 2, so it wants 15 for entry 12, 20 for
    // entry 13 and 30 for entry 4.
    const int bigSquareWeight[5] = {40, 25, 15, 10, 5};
    const int tWeight[5] = {0, 10, 20, 50, 50};
    const int barOf5[5] = {20, 20, 30, 40, 30};
    // The levels sit on both edges of the bands (0-1, 2-3, 4-5, 6-7, 8 and up), so a boundary
    // moved by one level fails.
    for (auto c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 3},
                   Case{7, 3}, Case{8, 4}, Case{100, 4}}) {
        auto map = BlockConfig::GetBlockMap(c.level);
        // Has to be an ASSERT, since the lines below index up to entry 13.
        ASSERT_EQ(map.size(), 16u);
        EXPECT_EQ(map[12].blockMatrix, BlockConfig::O_Block13()) << c.level;
        EXPECT_EQ(map[12].randomIdx, bigSquareWeight[c.band]) << c.level;
        EXPECT_EQ(map[13].blockMatrix, BlockConfig::O_Block7()) << c.level;
        EXPECT_EQ(map[13].randomIdx, tWeight[c.band]) << c.level;
        EXPECT_EQ(map[4].randomIdx, barOf5[c.band]) << c.level;
        EXPECT_EQ(map[7].blockMatrix, BlockConfig::O_Block8()) << c.level;
        for (auto& e : map) EXPECT_EQ(e.m_blockType, 0);
    }
    auto map = BlockConfig::GetBlockMap(1);
    EXPECT_EQ(map[0].unLockLook, (std::vector<int>{0}));
    EXPECT_EQ(map[5].unLockLook, (std::vector<int>{0}));
    EXPECT_EQ(map[2].unLockLook, (std::vector<int>{0, 1}));
    EXPECT_EQ(map[15].unLockLook, (std::vector<int>{0, 1, 2, 3}));
    // Each call builds fresh entries; only the shapes are shared.
    auto again = BlockConfig::GetBlockMap(1);
    again[0].randomIdx = 999;
    EXPECT_EQ(BlockConfig::GetBlockMap(1)[0].randomIdx, 20);
}

TEST(CellLayout, BoardAndPieceCentres) {
    // The arguments are rows, columns, row, column. Cells are 116 apart across and 118 down,
    // centred on the origin with row 0 on top: x = (0 - 3.5) * 116 = -406 and y = (3.5 - 0) * 118
    // = 413.
    EXPECT_EQ(GameConfig::CellPosition(8, 8, 0, 0), (Engine::Vector3{-406, 413, 0}));
    EXPECT_EQ(GameConfig::CellPosition(8, 8, 7, 7), (Engine::Vector3{406, -413, 0}));
    EXPECT_EQ(GameConfig::CellPosition(2, 3, 1, 2), (Engine::Vector3{116, -59, 0}));
}

TEST(RunCounters, DefaultsAndScoreEvent) {
    GameLevelConfig cfg(100, 1);
    EXPECT_EQ(cfg.GameTargetScore, 100);
    EXPECT_EQ(cfg.Level, 1);
    EXPECT_EQ(cfg.GameADNum, 1);
    EXPECT_EQ(cfg.LimitADNum, 1);

    std::vector<int> raised;
    auto token = EventManager::AddGameScoreEvent([&](int v) { raised.push_back(v); });
    cfg.SetGameScore(30);
    cfg.SetGameScore(45);
    cfg.SetGameScore(10); // lower: the last rise is kept, the event still goes out
    EventManager::RemoveGameScoreEvent(token);
    cfg.SetGameScore(50);
    EXPECT_EQ(raised, (std::vector<int>{30, 45, 10}));
    // The lower score still became the base for the next rise: 50 - 10 = 40, not 50 - 45 = 5. The
    // rise is also counted with no listener left.
    EXPECT_EQ(cfg.newDifScore, 40);
}

TEST(EventHub, RedDotsAndListenerLists) {
    auto& dict = EventManager::redTipsDictEvent();
    dict.erase("TestRed");
    EventManager::TryRedTipsEvent("TestRed", true);
    EXPECT_EQ(dict.count("TestRed"), 0u) << "a raise before anyone listens creates nothing";

    // An "on" adds 1 and an "off" adds 100, so one number tells both apart: two listeners on give
    // 2, then the one left after the removal adds 100.
    int calls = 0;
    auto a = EventManager::AddRedTipsEvent("TestRed", [&](bool on) { calls += on ? 1 : 100; });
    EventManager::AddRedTipsEvent("TestRed", [&](bool on) { calls += on ? 1 : 100; });
    EventManager::TryRedTipsEvent("TestRed", true);
    EXPECT_EQ(calls, 2) << "the same listener added twice runs twice";
    EventManager::RemoveRedTipsEvent("TestRed", a);
    EventManager::RemoveRedTipsEvent("TestRed", 987654); // never added: nothing changes
    EventManager::TryRedTipsEvent("TestRed", false);
    EXPECT_EQ(calls, 102);
    // The second listener's token was not kept, so erasing the entry is what drops it; it holds a
    // reference to the local calls.
    dict.erase("TestRed");
}
