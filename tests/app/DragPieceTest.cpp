// "dragpiece" on a started run: the pointer carries a slot's piece to the cell asked, and the
// board, the score and the slots show the placement; bad requests are refused and the run goes on.
#include "app/AutomationRunner.h"
#include "app/GameSetup.h"
#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "model/BlockConfig.h"
#include "model/GameConfig.h"
#include "tests/app/WorldHost.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using App::Json;

using AppTest::WorldHost;

class DragPiece : public ::testing::Test {
protected:
    TestSupport::GameWorld world{77};
    WorldHost host{world};
    App::AutomationRunner runner{host};

    void SetUp() override {
        Engine::Input::Reset();
        App::MakeGameHooks().addAutomation(runner);
        Block::GameManager::Instance->PlayGame();
        world.Advance(1.f);
    }

    Json Run(const Json& command) { return runner.Execute(command); }
    Json State() { return Run({{"cmd", "state"}}); }
    Json Drag(int slot, int row, int col) {
        return Run({{"cmd", "dragpiece"}, {"slot", slot}, {"cell", {row, col}}});
    }
};

// The cells a matrix covers when its first 1 lands on (row, col).
std::set<std::pair<int, int>> Covered(const Json& matrix, int row, int col) {
    std::set<std::pair<int, int>> cells;
    int r0 = -1, c0 = -1;
    for (int i = 0; i < static_cast<int>(matrix.size()); ++i)
        for (int j = 0; j < static_cast<int>(matrix[i].size()); ++j)
            if (matrix[i][j] == 1) {
                if (r0 < 0) r0 = i, c0 = j;
                cells.insert({row + i - r0, col + j - c0});
            }
    return cells;
}

std::set<std::pair<int, int>> Filled(const Json& board) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (board[i][j] != -1) cells.insert({i, j});
    return cells;
}

// Where the first square of `matrix` can go so that the piece fits on free cells and fills no
// line, searched from the bottom right (far from where the earlier pieces went).
std::pair<int, int> FreeSpot(const Json& matrix, const std::set<std::pair<int, int>>& filled) {
    for (int row = 7; row >= 0; --row)
        for (int col = 7; col >= 0; --col) {
            auto cells = Covered(matrix, row, col);
            bool fits = true;
            for (auto [i, j] : cells)
                fits = fits && i >= 0 && i < 8 && j >= 0 && j < 8 && !filled.count({i, j});
            if (!fits) continue;
            auto after = filled;
            after.insert(cells.begin(), cells.end());
            int lines = 0;
            for (int k = 0; k < 8; ++k) {
                int inRow = 0, inCol = 0;
                for (int m = 0; m < 8; ++m) inRow += after.count({k, m}), inCol += after.count({m, k});
                lines += (inRow == 8) + (inCol == 8);
            }
            if (lines == 0) return {row, col};
        }
    return {-1, -1};
}

TEST_F(DragPiece, PlacesEachPieceWithItsFirstSquareOnTheCellAsked) {
    std::set<std::pair<int, int>> expected;
    int score = 0;
    int placed = 0;
    for (int slot : {2, 0, 1}) {
        Json piece = State()["slots"][slot];
        ASSERT_FALSE(piece["empty"]);
        auto [row, col] = FreeSpot(piece["matrix"], expected);
        ASSERT_GE(row, 0) << piece.dump();
        auto cells = Covered(piece["matrix"], row, col);

        ASSERT_EQ(Drag(slot, row, col), Json({{"ok", true}})) << piece.dump();
        Json state = State();
        expected.insert(cells.begin(), cells.end());
        score += static_cast<int>(cells.size());
        EXPECT_EQ(Filled(state["board"]), expected) << "slot " << slot << " " << piece.dump();
        for (auto [i, j] : cells) EXPECT_EQ(state["board"][i][j], piece["state"]) << i << "," << j;
        EXPECT_EQ(state["run"]["score"], score);
        if (++placed < 3) {
            EXPECT_TRUE(state["slots"][slot]["empty"]) << slot;
        }
    }
    // All three placed: three new pieces are offered.
    world.Advance(0.6f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(State()["slots"][slot]["empty"]) << slot;
}

TEST_F(DragPiece, RefusesBadRequestsAndTheRunGoesOn) {
    for (const Json& bad : {Json{{"cmd", "dragpiece"}, {"slot", 3}, {"cell", {0, 0}}},
                            Json{{"cmd", "dragpiece"}, {"slot", -1}, {"cell", {0, 0}}},
                            Json{{"cmd", "dragpiece"}, {"slot", 0.5}, {"cell", {0, 0}}},
                            Json{{"cmd", "dragpiece"}, {"cell", {0, 0}}},
                            Json{{"cmd", "dragpiece"}, {"slot", 0}, {"cell", {8, 0}}},
                            Json{{"cmd", "dragpiece"}, {"slot", 0}, {"cell", {0, -1}}},
                            Json{{"cmd", "dragpiece"}, {"slot", 0}, {"cell", {1}}},
                            Json{{"cmd", "dragpiece"}, {"slot", 0}, {"cell", "a1"}}}) {
        Json answer = Run(bad);
        EXPECT_TRUE(answer.contains("error")) << bad.dump() << " -> " << answer.dump();
    }
    EXPECT_EQ(Filled(State()["board"]).size(), 0u) << "no bad request moved a piece";

    // The last cell a piece's first square can take and still fit: bottom right.
    Json piece = State()["slots"][0];
    int rows = static_cast<int>(piece["matrix"].size()), width = static_cast<int>(piece["matrix"][0].size());
    int firstCol = 0;
    while (piece["matrix"][0][firstCol] != 1) ++firstCol;
    ASSERT_EQ(Drag(0, 8 - rows, 8 - width + firstCol), Json({{"ok", true}}));
    EXPECT_EQ(Filled(State()["board"]), Covered(piece["matrix"], 8 - rows, 8 - width + firstCol));

    Json again = Drag(0, 0, 0);
    ASSERT_TRUE(again.contains("error")) << again.dump();
    EXPECT_NE(again["error"].get<std::string>().find("empty"), std::string::npos) << again.dump();

    // Over the placed piece the drop is refused: the board keeps what it had and the piece
    // flies back to its slot.
    auto before = Filled(State()["board"]);
    auto [i, j] = *before.begin();
    ASSERT_EQ(Drag(1, i, j), Json({{"ok", true}}));
    Json state = State();
    EXPECT_EQ(Filled(state["board"]), before);
    EXPECT_FALSE(state["slots"][1]["empty"]);
    EXPECT_EQ(state["run"]["score"], static_cast<int>(before.size()));
}

TEST_F(DragPiece, ATurnedPieceLandsByTheFirstSquareOfItsTurnedShape) {
    // A tap turns the piece but keeps its squares in their old order: the first square of the
    // turned shape is the last one of the list here.
    Block::OperatingMgr& ops = *Block::BoardRoot::Ins->operatingMgr;
    Block::UIDrag& left = *ops.m_LeftDrag;
    ops.BuildBlock(left, Block::BlockConfig::O_Block9(), 2, 0);
    world.Advance(0.6f);
    ops.ShowRotateIcon(); // turning mode, as the HUD's turn button starts it
    Block::GameConfig::isCanRotate = true;
    ASSERT_TRUE(left.isUseRotateItem);
    Engine::Vector3 at = left.transform().position();
    runner.Pointer(Engine::PointerAction::Down, {at.x, at.y});
    runner.Pointer(Engine::PointerAction::Up, {at.x, at.y});
    world.Advance(0.3f);
    Json piece = State()["slots"][0];
    ASSERT_EQ(piece["matrix"], Json::parse("[[1,1,1],[0,0,1]]"));

    ASSERT_EQ(Drag(0, 3, 2), Json({{"ok", true}}));
    EXPECT_EQ(Filled(State()["board"]), Covered(piece["matrix"], 3, 2));
}

TEST_F(DragPiece, RefusesWhileNoRunAcceptsInput) {
    Block::GameConfig::isPlayGame = false;
    Json answer = Drag(0, 0, 0);
    EXPECT_TRUE(answer.contains("error")) << answer.dump();
    Block::GameConfig::isPlayGame = true;
}

} // namespace
