/*
 * Checks how the game manager builds the board, passes levels, clears the board, starts a run,
 * counts minutes and keeps its atlases. Each test first builds a GameWorld, because the manager
 * and the static BlockMgr grids are used right after it. Stepping that world by frames or seconds
 * then drives the timed waits and animations. Several expectations count frames at 1/60 s, so a
 * changed wait in the tested code shifts them.
 */
#include "core/run/GameManager.h"
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PlayerPrefsX.h"
#include "model/EventManager.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace Block;
using TestSupport::GameWorld;

namespace {

// Puts a square of `state` on cell (i, j), as a placement would.
BlockUI& PlaceSquare(int i, int j, int state) {
    Engine::GameObject* copy = &Engine::Instantiate(*BoardRoot::Ins->Block, nullptr);
    copy->SetActive(true);
    auto* square = copy->GetComponent<BlockUI>();
    square->InitBlock({float(i), float(j)}, state);
    BlockMgr::BlockIcon[i][j] = square;
    // The fill flag is kept apart from the square. Setting it marks the cell as taken in
    // BlockMgr::board but leaves the colour state at 0, which the last test relies on.
    BlockMgr::BlockBg[i][j]->SetFill(true);
    return *square;
}

} // namespace

TEST(GameManager, BuildsTheBoardOnceAtLoad) {
    GameWorld world;
    ASSERT_NE(GameManager::Instance, nullptr);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            BlockBG* cell = BlockMgr::BlockBg[i][j].Get();
            ASSERT_NE(cell, nullptr) << i << "," << j;
            EXPECT_EQ(cell->GetArrayPos(), (Engine::Vector2{float(i), float(j)}));
            // Columns run 116 apart from x -406 and rows 118 apart downwards from y 413, which
            // centres the 8 by 8 grid on 0. Cell (3, 5) lies at x 580 - 406 = 174 and y 413 - 354
            // = 59.
            EXPECT_EQ(cell->transform().localPosition(),
                      (Engine::Vector3{116.f * j - 406, 413.f - 118 * i, 0}));
        }
    EXPECT_EQ(BlockMgr::BlockBg[3][5]->gameObject().name(), "3-5");
    EXPECT_EQ(BlockMgr::BlockBg[0][0]->transform().localScale(), Engine::Vector3::zero())
        << "shown by the build animation";
}

TEST(GameManager, LevelCheckPassesEveryLevelTheScoreHasReached) {
    struct Case {
        int score, level, target;
    };
    GameWorld world;
    auto& gm = *GameManager::Instance;
    // A score equal to the target passes the level, so 100 gives level 2. At 410 one call goes
    // past the targets 100, 200, 300 and 400 and stops at level 5 with target 500.
    for (auto c : {Case{99, 1, 100}, Case{100, 2, 200}, Case{410, 5, 500}, Case{0, 1, 100}}) {
        gm.levelConfig = GameLevelConfig(100, 1);
        gm.levelConfig.gameScore = c.score;
        int raised = 0;
        auto token = EventManager::AddGamePassEvent([&](GameLevelConfig&) { ++raised; });
        gm.GamePassCall();
        // The handler holds a reference to this pass's counter, so it has to go before the loop
        // body ends the variable's life.
        EventManager::ReomvePassEvent(token);
        EXPECT_EQ(gm.levelConfig.Level, c.level) << c.score;
        EXPECT_EQ(gm.levelConfig.GameTargetScore, c.target) << c.score;
        EXPECT_EQ(raised, 1) << "the level-pass event goes out also when no level was passed";
    }
}

TEST(GameManager, ResetWithoutDropClearsAtOnce) {
    GameWorld world;
    auto& gm = *GameManager::Instance;
    Engine::Ref<BlockUI> square = &PlaceSquare(2, 3, 4);
    int calls = 0;
    gm.RestGameBlock(false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(BlockMgr::BlockIcon[2][3]);
    EXPECT_FALSE(BlockMgr::BlockBg[2][3]->GetFill());
    // The grids are emptied at once, but the object itself goes within the next frame.
    world.Frames(1);
    EXPECT_FALSE(square) << "the square is destroyed";
}

TEST(GameManager, DropTakesSixtyFourWaitsThenResetsThenCalls) {
    GameWorld world;
    auto& gm = *GameManager::Instance;
    Engine::Ref<BlockUI> square = &PlaceSquare(0, 0, 2);
    float startY = square->transform().localPosition().y;
    std::vector<std::string> order;
    gm.RestGameBlock(true, [&] {
        order.push_back(BlockMgr::BlockIcon[0][0] ? "callback before reset" : "callback after reset");
    });
    // 64 waits of 0.02 s are two frames each at 1/60 s.
    world.Frames(127);
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(square);
    EXPECT_LT(square->transform().localPosition().y, startY - 1000) << "the square falls away";
    // Frame 128 completes the 64 waits of two frames each.
    world.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"callback after reset"}));
    EXPECT_FALSE(BlockMgr::BlockBg[0][0]->GetFill());
}

TEST(GameManager, RunStartMarksFirstGameAndAnimatesTheBoardIn) {
    GameWorld world;
    auto& gm = *GameManager::Instance;
    EXPECT_FALSE(Engine::PlayerPrefsX::GetBool("IsFirstGame"));
    gm.levelConfig.gameScore = 250;
    gm.PlayGame();
    EXPECT_TRUE(Engine::PlayerPrefsX::GetBool("IsFirstGame"));
    EXPECT_TRUE(GameConfig::isPlayGame);
    EXPECT_EQ(gm.levelConfig.GameScore(), 0);
    EXPECT_EQ(gm.levelConfig.Level, 1);
    // Each 0.01 s wait lasts at least one frame: 64 frames, then the last 0.2 s scale.
    world.Frames(64 + 12);
    // 0.2 s is 12 frames at 1/60 s, hence the 12 added to the 64 above.
    EXPECT_EQ(BlockMgr::BlockBg[7][7]->transform().localScale(), Engine::Vector3::one());
}

TEST(GameManager, MinuteCounterDropsTheFraction) {
    GameWorld world;
    auto& gm = *GameManager::Instance;
    gm.spendTime = 0;
    world.Advance(59.9f);
    EXPECT_GT(gm.spendTime, 59.8f);
    // 59.9 + 0.2 passes 60 s by about 0.1, so a counter that ran on would read about 60.1 here.
    world.Advance(0.2f);
    EXPECT_LT(gm.spendTime, 0.2f) << "a whole minute was counted and the counter restarted";
}

TEST(GameManager, AtlasesAreLoadedOnceAndMissingOnesRemembered) {
    GameWorld world;
    auto& gm = *GameManager::Instance;
    auto a = gm.GetSpriteAtlas("BlockSpriteAtlas");
    ASSERT_TRUE(a);
    EXPECT_EQ(gm.GetSpriteAtlas("BlockSpriteAtlas"), a);
    EXPECT_FALSE(gm.GetSpriteAtlas("NoSuchAtlas"));
    // The failed name gets an entry too, so the cache can tell a missing atlas from one not asked
    // for yet.
    EXPECT_EQ(gm.dictSpriteAtlas.count("NoSuchAtlas"), 1u);
}

// The run's flags and the board belong to the scene: a scene closed mid-run leaves nothing
// for the next one, without any test putting them back by hand.
TEST(GameManager, ANewSceneStartsWithoutTheLastOnesRun) {
    {
        GameWorld world;
        GameManager::Instance->PlayGame();
        world.Advance(1.f);
        PlaceSquare(2, 3, 4);
        GameConfig::isCanRotate = true;
        GameConfig::isOpenRBTips = true;
        ASSERT_TRUE(GameConfig::isPlayGame);
        ASSERT_TRUE(BlockMgr::board.Filled(2, 3));
        EXPECT_EQ(BlockMgr::board.State(2, 3), 0) << "a fill without a colour";
    }
    // Read while no world exists, so the cleared values come from closing the scene and not from
    // the next load.
    EXPECT_FALSE(GameConfig::isPlayGame);
    EXPECT_FALSE(GameConfig::isCanRotate);
    EXPECT_FALSE(GameConfig::isOpenRBTips);
    EXPECT_EQ(BlockMgr::board, Board());
    EXPECT_FALSE(BlockMgr::BlockBg[0][0]);

    GameWorld next;
    EXPECT_FALSE(GameConfig::isPlayGame);
    EXPECT_EQ(BlockMgr::board.FilledCount(), 0);
    EXPECT_FALSE(BlockMgr::BlockBg[2][3]->GetFill());
    EXPECT_FALSE(BlockMgr::BlockIcon[2][3]);
}
