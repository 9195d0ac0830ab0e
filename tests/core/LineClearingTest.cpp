/*
 * Follows a line clearing from the placed cells to the points on the score display. The helpers
 * fill the static BlockMgr grids directly; a test then calls EliminateBlock with the piece's cells
 * and looks at the grids, the recorded sounds and the effect pools. Squares go and sounds play
 * within the call, while the rest needs world time: light boxes return after 0.5 s, bursts after 1
 * s, and points land after 1.5 s. The streak in removeIndex carries over from one call to the next
 * and helps to choose the sound.
 */
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/effects/EffectsManager.h"
#include "core/ops/CommonFun.h"
#include "core/ops/OperatingMgr.h"
#include "core/run/GameManager.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "progress/GameData.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Block;
using Engine::Ref;
using TestSupport::GameWorld;

namespace {

struct Cell {
    int row, col;
};

const Engine::Vector3 kReleasePoint{120, -300, 0};

// Looked up on each call instead of being kept, because the table test builds a new world, and
// with it a new board, for each case.
OperatingMgr& Ops() {
    return *BoardRoot::Ins->operatingMgr;
}
int Score() {
    return GameManager::Instance->levelConfig.GameScore();
}

// Puts a square of `state` on the cell, as a placement does; an occupied cell is kept.
BlockUI& Put(Cell c, int state = 2) {
    // Where a row and a column cross, the first square put there stays with its state. A second
    // one would leave the first on the board without an entry in the grid.
    if (BlockUI* there = BlockMgr::BlockIcon[c.row][c.col].Get()) return *there;
    Engine::GameObject& copy =
        Engine::Instantiate(*BoardRoot::Ins->Block, &Ops().m_BlockPlaceParent->gameObject());
    copy.SetActive(true);
    auto* square = copy.GetComponent<BlockUI>();
    square->InitBlock({float(c.row), float(c.col)}, state);
    copy.transform().SetLocalPosition(BlockMgr::BlockBg[c.row][c.col]->transform().localPosition());
    BlockMgr::BlockIcon[c.row][c.col] = square;
    BlockMgr::BlockBg[c.row][c.col]->SetFill(true);
    return *square;
}
void PutRow(int r, int state = 2) {
    for (int j = 0; j < 8; ++j) Put({r, j}, state);
}
void PutCol(int c, int state = 2) {
    for (int i = 0; i < 8; ++i) Put({i, c}, state);
}
std::vector<Ref<BlockBG>> Cells(const std::vector<Cell>& cells) {
    std::vector<Ref<BlockBG>> out;
    for (Cell c : cells) out.emplace_back(BlockMgr::BlockBg[c.row][c.col]);
    return out;
}

std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    if (auto* audio = Engine::NullAudioDevice::Active())
        for (const auto& e : audio->events())
            if (e.kind == Engine::NullAudioDevice::Kind::Play) names.push_back(e.clip);
    return names;
}
void ForgetSounds() {
    if (auto* audio = Engine::NullAudioDevice::Active()) audio->ClearEvents();
}
// Bursts at rest wait in the pool's stack, so kBurstsInAdvance minus this number is how many are
// lent out, as long as the pool has not grown.
int RestingBursts() {
    return static_cast<int>(EffectsManager::I->effectPool->StackGo.size());
}
// The copies a pool has lent out that are still under it.
int Shown(BhvEasyPool& pool) {
    int n = 0;
    // The template hangs under the pool as well and must not be counted as a lent copy; a copy at
    // rest is inactive.
    for (auto& child : pool.gameObject().children())
        if (child->activeSelf() && child.get() != pool.cloneObject.Get()) ++n;
    return n;
}
std::vector<Engine::GameObject*> ShownUnder(Engine::RectTransform& parent, const std::string& name) {
    std::vector<Engine::GameObject*> out;
    for (auto& child : parent.gameObject().children())
        if (child->activeSelf() && child->name() == name) out.push_back(child.get());
    return out;
}
std::vector<Engine::GameObject*> LightBoxes() {
    return ShownUnder(*Ops().m_BlockPlaceParent, "LightBoxEffect");
}
int Squares() {
    int n = 0;
    for (auto& row : BlockMgr::BlockIcon)
        for (auto& s : row) n += s ? 1 : 0;
    return n;
}

// A fresh world whose player data is that of its empty store.
class LineClearing : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The world has to come first, since the two
    // references below are bound to objects that it creates.
    GameWorld world;
    OperatingMgr& ops = Ops();
    EffectsManager& fx = *EffectsManager::I;

    void SetUp() override {
        GameData::Instance().init();
        ForgetSounds();
    }
};

// One clearing and what it should bring. The line count takes full rows and columns together,
// including those filled as a side effect: eight full rows also make eight full columns, hence 16.
struct LineCase {
    const char* name;
    std::vector<int> rows, cols; // filled completely
    std::vector<Cell> placed;    // the cells of the piece
    int lines, points;
    std::vector<std::string> sounds; // in the order they play
};

} // namespace

TEST(LineClearingTable, ScoresSoundsWordsAndShakeByTheNumberOfLines) {
    // Points for none to eight lines are 0, 10, 30, 30, 100, 150, 200, 300 and 400, and they stay
    // at 400 for 9 and 16. The destroy sound takes the number of lines up to 6; the word joins in
    // from two lines and stays e_Unbelievable from five. In each case the placed cells touch every
    // full line, as a line without one would not be taken.
    const std::vector<LineCase> cases{
        {"none", {}, {}, {{4, 4}}, 0, 0, {}},
        {"one row", {2}, {}, {{2, 7}}, 1, 10, {"e_destroy1"}},
        {"two rows", {0, 1}, {}, {{0, 3}, {1, 3}}, 2, 30, {"e_destroy2", "e_Good"}},
        {"three rows score as two",
         {5, 6, 7},
         {},
         {{5, 0}, {6, 0}, {7, 0}},
         3,
         30,
         {"e_destroy3", "e_Great"}},
        {"four columns",
         {},
         {0, 1, 2, 3},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
         4,
         100,
         {"e_destroy4", "e_Amazing"}},
        {"five rows",
         {0, 1, 2, 3, 4},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         5,
         150,
         {"e_destroy5", "e_Unbelievable"}},
        {"six rows",
         {0, 1, 2, 3, 4, 5},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
         6,
         200,
         {"e_destroy6", "e_Unbelievable"}},
        {"seven columns",
         {},
         {1, 2, 3, 4, 5, 6, 7},
         {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
         7,
         300,
         {"e_destroy6", "e_Unbelievable"}},
        {"four rows and four columns",
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         8,
         400,
         {"e_destroy6", "e_Unbelievable"}},
        {"five rows and four columns",
         {0, 1, 2, 3, 4},
         {0, 1, 2, 3},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}},
         9,
         400,
         {"e_destroy6", "e_Unbelievable"}},
        {"the whole board",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
         16,
         400,
         {"e_destroy6", "e_Unbelievable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world; // a fresh board, score and streak for every case
        GameData::Instance().init();
        ForgetSounds();
        for (int r : c.rows) PutRow(r);
        for (int col : c.cols) PutCol(col);
        for (Cell p : c.placed) Put(p);
        // Guards the table itself: true searches the rows, false the columns, and together they
        // must give the number of lines the case claims.
        ASSERT_EQ(Ops().SearchEliminateBlock(true).size() + Ops().SearchEliminateBlock(false).size(),
                  static_cast<size_t>(c.lines));

        Ops().EliminateBlock(Cells(c.placed), 3, kReleasePoint);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(Engine::Tweens::Manager().IsTweening(Ops().transform()), c.lines >= 2)
            << "the board shakes";
        EXPECT_EQ(Shown(*EffectsManager::I->encouragePool), c.lines >= 2 ? 1 : 0) << "the word";
        EXPECT_EQ(Ops().removeIndex, c.lines >= 1 ? 1 : 0);
        EXPECT_EQ(Score(), 0);
        world.Advance(1.6f);
        EXPECT_EQ(Score(), c.points);
    }
}

TEST_F(LineClearing, TheFullLinesAreFoundInOrder) {
    // The lower row is filled first, to show that the result is sorted by index and not by the
    // time of filling.
    PutRow(6);
    PutRow(1);
    PutCol(3);
    EXPECT_EQ(ops.SearchEliminateBlock(true), (std::vector<int>{1, 6}));
    EXPECT_EQ(ops.SearchEliminateBlock(false), (std::vector<int>{3}));
    BlockMgr::BlockIcon[6][5].Reset(); // a cell without its square breaks its row and column
    // The fill flag of (6, 5) is still set, so the search goes by the squares.
    EXPECT_EQ(ops.SearchEliminateBlock(true), (std::vector<int>{1}));
}

TEST_F(LineClearing, OnlyLinesThroughThePlacedCellsAreTaken) {
    // The first list holds the placed cells, the second the indexes of the full lines. Two placed
    // cells in row 5 must not give that row twice.
    auto rows = CommonFun::GetRowSortDestroy(Cells({{5, 1}, {5, 2}}), {2, 5});
    ASSERT_EQ(rows.size(), 1u) << "row 2 holds none of the placed cells; row 5 comes once";
    for (int j = 0; j < 8; ++j) EXPECT_EQ(rows[0][j].Get(), BlockMgr::BlockBg[5][j].Get()) << j;
    // Column 5 is full but holds no placed cell, so it drops out; 4 and 6 come back in order, each
    // listed from row 0 to 7.
    auto cols = CommonFun::GeColSortDestroy(Cells({{0, 4}, {7, 6}}), {4, 5, 6});
    ASSERT_EQ(cols.size(), 2u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cols[0][i].Get(), BlockMgr::BlockBg[i][4].Get()) << i;
        EXPECT_EQ(cols[1][i].Get(), BlockMgr::BlockBg[i][6].Get()) << i;
    }
}

TEST_F(LineClearing, ACrossingCellBurstsOnceAndBothLinesClear) {
    // Cell (3, 5) belongs to both lines. It keeps state 1 from the row, as PutCol leaves an
    // occupied cell alone, so 8 + 7 squares are up for clearing.
    PutRow(3, 1);
    PutCol(5, 0);
    Put({6, 1}, 4);                             // off both lines: stays
    BlockMgr::BlockIcon[3][0]->PlayAnimTips(2); // the lines' first squares preview other colours
    BlockMgr::BlockIcon[0][5]->PlayAnimTips(5);

    ops.EliminateBlock(Cells({{3, 5}}), 1, kReleasePoint);
    EXPECT_EQ(Squares(), 1);
    EXPECT_TRUE(BlockMgr::BlockIcon[6][1]);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(BlockMgr::BlockBg[3][k]->GetFill()) << k;
        EXPECT_FALSE(BlockMgr::BlockBg[k][5]->GetFill()) << k;
    }
    EXPECT_TRUE(BlockMgr::BlockBg[6][1]->GetFill());
    EXPECT_EQ(RestingBursts(), EffectsManager::kBurstsInAdvance - 15) << "8 + 7 bursts";

    // One light box per line, along it, in the colour its first square shows.
    auto boxes = LightBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    auto& row = boxes[0]->transform();
    auto& col = boxes[1]->transform();
    // The row's box sits at y 413 - 354 = 59, centred in x. The column's sits at x 580 - 406 =
    // 174, centred in y and given a quarter turn.
    EXPECT_EQ(row.localPosition(), (Engine::Vector3{0, 413 - 118 * 3, 0}));
    EXPECT_EQ(row.localEulerAngles(), Engine::Vector3::zero());
    EXPECT_EQ(col.localPosition(), (Engine::Vector3{116 * 5 - 406, 0, 0}));
    EXPECT_EQ(col.localEulerAngles(), (Engine::Vector3{0, 0, 90}));
    auto spriteOf = [](Engine::GameObject* box) {
        return box->Find("Box")->GetComponent<Engine::Image>()->sprite()->name;
    };
    // The sprite number is the shown state plus one. The previews 2 and 5 give box3 and box6; the
    // lines' own states 1 and 0 would have given box2 and box1.
    EXPECT_EQ(spriteOf(boxes[0]), "box3");
    EXPECT_EQ(spriteOf(boxes[1]), "box6");
    auto* glow = boxes[1]->Find("LightBox/CenterGlow")->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(glow->startColor().min, ops.colorMap[5]);

    // The checks fall at 0.45, 0.55 and 1.05 s after the clearing: either side of the boxes'
    // return at 0.5 s, and past that of the bursts at 1 s.
    world.Advance(0.45f);
    EXPECT_EQ(LightBoxes().size(), 2u);
    world.Advance(0.1f);
    EXPECT_TRUE(LightBoxes().empty()) << "back in their pool at 0.5 s";
    EXPECT_EQ(RestingBursts(), EffectsManager::kBurstsInAdvance - 15);
    world.Advance(0.5f);
    EXPECT_EQ(RestingBursts(), EffectsManager::kBurstsInAdvance) << "bursts come back after 1 s";
}

TEST_F(LineClearing, ATwoByTwoSquareClearsTwoRowsAndTwoColumns) {
    // Six cells in each of the two rows and two columns make 24 squares. The piece in the corner
    // completes the four lines at once, 28 squares in total.
    for (int k = 2; k < 8; ++k)
        for (int a : {0, 1}) {
            Put({a, k});
            Put({k, a});
        }
    const std::vector<Cell> piece{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (Cell c : piece) Put(c, 4);

    ops.EliminateBlock(Cells(piece), 4, kReleasePoint);
    EXPECT_EQ(Squares(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"e_destroy4", "e_Amazing"}));
    EXPECT_EQ(LightBoxes().size(), 4u);
    EXPECT_TRUE(fx.effectPool->StackGo.empty());

    // 28 bursts: the 24 made in advance and 4 new; each shows fragments of the piece's colour.
    std::set<Engine::GameObject*> bursts;
    for (auto& child : ops.m_BlockParentTran->gameObject().children())
        if (child->activeSelf() && child->name().starts_with("BlockDesEffect")) {
            bursts.insert(child.get());
            // The 24 older squares have state 2, yet their bursts too must use the material of the
            // 4 passed to EliminateBlock.
            for (const char* part : {"block1", "block2"})
                EXPECT_EQ(child->Find(part)->GetComponent<Engine::ParticleSystem>()->material(),
                          fx.blockMat[4]);
        }
    EXPECT_EQ(bursts.size(), 28u);

    world.Advance(1.6f);
    EXPECT_EQ(Score(), 100);
    EXPECT_EQ(RestingBursts(), 28) << "the pool keeps what it grew";
}

TEST_F(LineClearing, ThePointsArriveWithTheFlyingNumber) {
    PutRow(7);
    ops.EliminateBlock(Cells({{7, 2}}), 2, kReleasePoint);
    Engine::GameObject* number = nullptr;
    for (auto& child : fx.numPool->gameObject().children())
        if (child->activeSelf() && child.get() != fx.numPool->cloneObject.Get()) number = child.get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->transform().position(), kReleasePoint) << "it starts where the piece was let go";

    // At 1.3 s the number has arrived but the score still waits; the checks at 1.45 and 1.55 s
    // then close in on the 1.5 s.
    world.Advance(1.3f);
    EXPECT_EQ(Score(), 0);
    Engine::Vector3 at = number->transform().position();
    const Engine::RectTransform* display = EffectsManager::ScoreDisplay();
    ASSERT_NE(display, nullptr) << "the HUD's score";
    // It used to land on the digits, so "46" and "30" read "4630" for a moment.
    EXPECT_NEAR(at.y, display->position().y, 0.01f) << "it has reached the score display";
    EXPECT_GT(at.x, display->position().x + display->rect().width / 2) << "beside its digits";
    world.Advance(0.15f);
    EXPECT_EQ(Score(), 0) << "not before 1.5 s";
    world.Advance(0.1f);
    EXPECT_EQ(Score(), 10);
    EXPECT_EQ(Shown(*fx.numPool), 0);
    EXPECT_EQ(Shown(*fx.numTxtPool), 1) << "\"+10\" pops up as it lands";
}

TEST_F(LineClearing, TheStreakGrowsWithEveryClearingAndGoesToTaskOne) {
    auto& task = GameData::Instance().taskList[1];
    ASSERT_EQ(task.taskValue, 0);

    PutRow(0);
    ops.EliminateBlock(Cells({{0, 0}}), 2, kReleasePoint);
    EXPECT_EQ(ops.removeIndex, 1);
    EXPECT_EQ(task.taskValue, 1);

    // Without a level check in between the streak goes on, and the sound follows it.
    ForgetSounds();
    PutRow(4);
    ops.EliminateBlock(Cells({{4, 4}}), 2, kReleasePoint);
    EXPECT_EQ(ops.removeIndex, 2);
    EXPECT_EQ(task.taskValue, 3) << "the streak is added: 1 + 2";
    // One line with a streak of two sounds like two lines, but the word and the shake go by the
    // lines alone and stay away.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"e_destroy2"}));
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweening(ops.transform())) << "one line does not shake";

    // A placement that clears nothing: streak 0, and nothing to see or hear.
    ForgetSounds();
    Put({5, 5});
    ops.EliminateBlock(Cells({{5, 5}}), 2, kReleasePoint);
    EXPECT_EQ(ops.removeIndex, 0);
    EXPECT_EQ(task.taskValue, 3);
    EXPECT_TRUE(Sounds().empty());
    // Two rows of eight bursts are still out, since no time has passed since the first clearing.
    EXPECT_EQ(RestingBursts(), EffectsManager::kBurstsInAdvance - 16);
    EXPECT_EQ(LightBoxes().size(), 2u) << "only those of the two clearings";
    EXPECT_TRUE(BlockMgr::BlockIcon[5][5]);
    world.Advance(1.6f);
    // 10 + 10: the streak changes the sound, not the points.
    EXPECT_EQ(Score(), 20);
}

TEST_F(LineClearing, TheShakeComesBackToRest) {
    PutRow(0);
    PutRow(1);
    // The rest position is read before the first shake. Each clearing in this test takes two rows,
    // because a single line does not shake the board.
    const Engine::Vector3 rest = ops.transform().localPosition();
    ops.EliminateBlock(Cells({{0, 0}, {1, 0}}), 2, kReleasePoint);
    world.Advance(0.3f);
    EXPECT_NE(ops.transform().localPosition(), rest);
    // A second shake during the first starts from the resting place, not the shaken one.
    PutRow(2);
    PutRow(3);
    ops.EliminateBlock(Cells({{2, 0}, {3, 0}}), 2, kReleasePoint);
    world.Advance(1.05f);
    EXPECT_EQ(ops.transform().localPosition(), rest);
    EXPECT_EQ(ops.transform().localEulerAngles(), Engine::Vector3::zero());
}
