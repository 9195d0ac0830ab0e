/*
 * Covers the choice of the next three pieces, the tests whether a piece still fits, and how pieces
 * are turned and built into the slots. A table of weighted entries goes through a random draw to
 * three offers, which ReBuildNewBlock lays into empty slots and greys when they fit nowhere. The
 * repeat rule follows the level in the counters, not the table, so tests that need a certain rule
 * set that level. Random results are checked over many draws.
 */
#include "core/ops/CommonFun.h"
#include "model/GameUtlis.h"
#include "tests/core/BoardKit.h"

#include <algorithm>
#include <map>
#include <set>

using namespace Block;
using namespace BoardKit;

namespace {

// The table index of an offer's shape (each entry's matrix is its own object).
int EntryOf(const InsBlockCfg& offer, const std::vector<LevelBlockCfg>& table) {
    // Compares pointers, not contents, so shapes that look alike stay apart. -1 means that the
    // offer did not come from this table.
    for (size_t k = 0; k < table.size(); ++k)
        if (table[k].blockMatrix == offer.matrix) return static_cast<int>(k);
    return -1;
}

// Gives the k-th shape the k-th weight, each with direction 0 alone, so the position of a weight
// chooses the shape: {0, 0, 7, 0} makes shape 2 the one that can be drawn. There must be no more
// weights than shapes, as the index is not checked.
std::vector<LevelBlockCfg> Weights(std::initializer_list<int> weights) {
    std::vector<LevelBlockCfg> list;
    int k = 0;
    for (int w : weights)
        list.emplace_back(BlockConfig::Shapes()[static_cast<size_t>(k)], std::vector<int>{0}, w, k), ++k;
    return list;
}

} // namespace

using PieceSupply = BoardTest;

TEST_F(PieceSupply, ColoursAreThreeDifferentPieceColoursAndRepeatsFollowTheLevel) {
    // Up to level 6 no entry twice, at 7 and 8 never one entry three times, from 9 anything.
    struct Case {
        int level;
        int maxSame; // the most offers of one entry in a draw
        bool repeatsSeen;
    };
    for (Case c :
         {Case{1, 1, false}, Case{6, 1, false}, Case{7, 2, true}, Case{8, 2, true}, Case{9, 3, true}}) {
        Counters().Level = c.level;
        auto table = BlockConfig::GetBlockMap(c.level);
        int most = 0;
        for (int draw = 0; draw < 400; ++draw) {
            auto offers = CommonFun::GetRandomProbArray(table, false);
            ASSERT_EQ(offers.size(), 3u);
            std::set<int> colours;
            std::map<int, int> perEntry;
            for (const auto& o : offers) {
                EXPECT_GE(o.state, 1) << "level " << c.level;
                EXPECT_LE(o.state, 5) << "level " << c.level;
                colours.insert(o.state);
                int entry = EntryOf(o, table);
                ASSERT_GE(entry, 0);
                most = std::max(most, ++perEntry[entry]);
                const auto& dirs = table[static_cast<size_t>(entry)].unLockLook;
                EXPECT_NE(std::find(dirs.begin(), dirs.end(), o.dir), dirs.end()) << "an allowed direction";
            }
            EXPECT_EQ(colours.size(), 3u) << "level " << c.level;
        }
        EXPECT_LE(most, c.maxSame) << "level " << c.level;
        // At levels 7 and 8 the two checks together demand exactly 2: a pair was seen, three of a
        // kind was not.
        EXPECT_EQ(most > 1, c.repeatsSeen) << "level " << c.level;
    }
}

TEST_F(PieceSupply, LevelOneNeverOffersTSOrZ) {
    Counters().Level = 1;
    auto table = BlockConfig::GetBlockMap(1);
    std::set<const Matrix*> seen;
    for (int draw = 0; draw < 1000; ++draw)
        for (const auto& o : CommonFun::GetRandomProbArray(table, false)) seen.insert(o.matrix.get());
    for (const auto& banned : {BlockConfig::O_Block7(), BlockConfig::O_Block14(), BlockConfig::O_Block15()})
        EXPECT_EQ(seen.count(banned.get()), 0u) << banned->ToString();
    EXPECT_EQ(seen.size(), 13u) << "every other entry turns up";
}

TEST(WeightedChoice, TheFirstEntryLosesOneDrawToTheStartAtOne) {
    struct Case {
        std::vector<LevelBlockCfg> list;
        int r;
        size_t chosen;
    };
    // The choice is the first entry whose running sum of weights is greater than r. With {60, 40},
    // r 59 is below 60 and gives entry 0, while r 60 needs the sum 100 and gives entry 1. Counting
    // r from 1 to 99 thus leaves 59 values for the first and 40 for the second. With {10, 0, 5}
    // and r 10 the sums 10 and 10 are not enough, 15 is.
    for (const Case& c :
         {Case{Weights({60, 40}), 1, 0}, Case{Weights({60, 40}), 59, 0}, Case{Weights({60, 40}), 60, 1},
          Case{Weights({60, 40}), 99, 1}, Case{Weights({10, 0, 5}), 10, 2},
          Case{Weights({1, 0, 0}), 1, 2}}) // S = 1: the walk ends, the last is taken
        EXPECT_EQ(CommonFun::PickBlockCfg(c.list, c.r), c.chosen) << "r " << c.r;
}

TEST_F(PieceSupply, CandidatesAreSortedHeaviestFirstSoTheDrawSeesWeightOrder) {
    // A weight-0 entry is never drawn, wherever it stands in the table.
    Counters().Level = 1;
    auto list = Weights({0, 30, 0, 20, 10, 5});
    for (int draw = 0; draw < 300; ++draw)
        for (const auto& o : CommonFun::GetNoRepeatIdList(list))
            EXPECT_TRUE(o.matrix != BlockConfig::Shapes()[0] && o.matrix != BlockConfig::Shapes()[2]);
}

TEST_F(PieceSupply, TheDrawLoopEndsOnATableWithTooFewDrawableEntries) {
    // Four candidates of which only one can be drawn: the no-repeat rule cannot be met.
    Counters().Level = 1;
    // At level 1 the three offers should differ, which cannot be done here. The draw has to give
    // up on that and return shape 2 three times instead of looping for ever.
    auto offers = CommonFun::GetNoRepeatIdList(Weights({0, 0, 7, 0}));
    ASSERT_EQ(offers.size(), 3u);
    for (const auto& o : offers) EXPECT_EQ(o.matrix, BlockConfig::Shapes()[2]);
}

TEST_F(PieceSupply, TheRectangleTestRejectsTheCornerThatItsRealShapeFits) {
    FillAllBut({{0, 0}, {1, 0}, {1, 1}}); // a free L of three cells
    const auto& corner = BlockConfig::O_Block6();
    // The fit is judged by the shape's bounding rectangle. The corner needs a free 2 by 2, and (0,
    // 1) is filled, so no direction is left.
    EXPECT_TRUE(CommonFun::GetPutBlockDir(corner, {0, 1, 2, 3}).empty());
    EXPECT_FALSE(CommonFun::GetIsMayPut(corner));
    EXPECT_FALSE(CommonFun::NoFillBoard(std::vector<CommonFun::Offset>{{0, 0}, {1, 0}, {1, 1}}))
        << "the corner itself fits the L";

    // So the renew draw offers only what a free rectangle admits: one square, the bar of two.
    auto table = BlockConfig::GetBlockMap(1);
    for (int draw = 0; draw < 100; ++draw)
        for (const auto& o : CommonFun::GetRandomProbArray(table, true)) {
            EXPECT_TRUE(o.matrix == BlockConfig::O_Block0() || o.matrix == BlockConfig::O_Block1())
                << o.matrix->ToString();
            // Two free cells lie one above the other, (0, 0) and (1, 0), and two side by side, (1,
            // 0) and (1, 1), so the bar fits either way.
            if (o.matrix == BlockConfig::O_Block1()) {
                EXPECT_TRUE(o.dir == 0 || o.dir == 1);
            }
        }
}

TEST_F(PieceSupply, OnAnEmptyBoardEveryEntryFitsInAllItsDirections) {
    for (int level : {1, 4, 9})
        for (const auto& entry : BlockConfig::GetBlockMap(level))
            EXPECT_EQ(CommonFun::GetPutBlockDir(entry.blockMatrix, entry.unLockLook), entry.unLockLook)
                << entry.blockMatrix->ToString();
}

TEST_F(PieceSupply, ThePlacementTestTriesEveryAnchorAndStaysOnTheBoard) {
    struct Case {
        std::vector<std::pair<int, int>> free;
        std::vector<CommonFun::Offset> shape;
        bool fitsNowhere;
    };
    using O = std::vector<CommonFun::Offset>;
    // NoFillBoard returns true when no anchor works. With (7, 7) alone free, one square fits on
    // the very last anchor, while a pair would need (7, 8), off the board. The two diagonal
    // offsets show that the cells need not touch, and an empty list counts as fitting nowhere.
    for (const Case& c :
         {Case{{{7, 7}}, O{{0, 0}}, false}, Case{{{7, 7}}, O{{0, 0}, {0, 1}}, true},
          Case{{{7, 6}, {7, 7}}, O{{0, 0}, {0, 1}}, false},
          Case{{{0, 7}, {1, 0}}, O{{0, 0}, {0, 1}}, true}, // no wrap from a row's end to the next
          Case{{{6, 0}, {7, 0}}, O{{0, 0}, {1, 0}}, false}, Case{{{0, 0}, {1, 1}}, O{{0, 0}, {1, 1}}, false},
          Case{{{0, 0}}, O{}, true}}) {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) BlockMgr::BlockBg[i][j]->SetFill(true);
        for (auto [i, j] : c.free) BlockMgr::BlockBg[i][j]->SetFill(false);
        EXPECT_EQ(CommonFun::NoFillBoard(c.shape), c.fitsNowhere) << c.shape.size() << " offsets";
    }
}

TEST_F(PieceSupply, TapsTurnTheMatrixAndGiveEachSquareItsNewElement) {
    struct Case {
        MatrixPtr shape;
        int taps;
        Matrix expected;
        int dir;
    };
    const Matrix T = *BlockConfig::O_Block7();
    // O_Block13 has the same matrix after a turn, and its direction stays 0. The bar of three has
    // its old matrix again after two taps, but direction 2; after four taps the T's direction has
    // wrapped to 0.
    for (const Case& c : {Case{BlockConfig::O_Block13(), 1, *BlockConfig::O_Block13(), 0},
                          Case{BlockConfig::O_Block2(), 1, Matrix{{1, 1, 1}}, 1},
                          Case{BlockConfig::O_Block2(), 2, Matrix{{1}, {1}, {1}}, 2},
                          Case{BlockConfig::O_Block7(), 1, Matrix{{1, 0}, {1, 1}, {1, 0}}, 1},
                          Case{BlockConfig::O_Block7(), 4, T, 0}}) {
        UIDrag& piece = Offer(Left(), c.shape);
        std::vector<BlockUI*> squares;
        for (auto& s : piece.Blocks) squares.push_back(s.Get());
        for (int k = 0; k < c.taps; ++k) Ops().BlockRotate(piece.transform(), piece);
        EXPECT_EQ(*piece.m_Block, c.expected) << c.shape->ToString() << " × " << c.taps;
        EXPECT_EQ(piece.m_Dir, c.dir) << c.shape->ToString() << " × " << c.taps;
        // The same squares in the same order, on the 1s of the new matrix row by row.
        size_t k = 0;
        // For the T after one tap, squares 0 to 3 sit on (0, 0), (1, 0), (1, 1) and (2, 0).
        for (int i = 0; i < c.expected.rows(); ++i)
            for (int j = 0; j < c.expected.cols(); ++j)
                if (c.expected.at(i, j) == 1) {
                    ASSERT_LT(k, piece.Blocks.size());
                    EXPECT_EQ(piece.Blocks[k].Get(), squares[k]);
                    EXPECT_EQ(piece.Blocks[k]->GetArrayPos(), (Vector2{float(i), float(j)}));
                    ++k;
                }
    }
}

TEST_F(PieceSupply, ATurnThatFitsNowhereGreysThePiece) {
    // A free column of three: the upright bar fits, the turned one does not.
    FillAllBut({{0, 0}, {1, 0}, {2, 0}});
    UIDrag& bar = Offer(Left(), BlockConfig::O_Block2());
    Ops().BlockRotate(bar.transform(), bar);
    EXPECT_EQ(SpriteOf(*bar.Blocks[0]), "sm0");
    // A second turn stands the bar upright again. The fit is tested anew with each turn, so the
    // grey is taken back.
    Ops().BlockRotate(bar.transform(), bar);
    EXPECT_EQ(SpriteOf(*bar.Blocks[0]), GameConfig::DictIcon[2]);
}

TEST_F(PieceSupply, ABuiltPieceLaysItsSquaresOnTheCellPitchAndGrowsInItsSlot) {
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block7(), 1, 4); // the T pointing right: 3 × 2
    ASSERT_EQ(piece.Blocks.size(), 4u);
    EXPECT_EQ(*piece.m_Block, (Matrix{{1, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(piece.m_State, 4);
    // The piece uses the board's pitch of 116 by 118, centred on its own origin: two columns at x
    // -58 and 58, three rows at y 118, 0 and -118. Square 2 is element (1, 1), hence (58, 0).
    EXPECT_EQ(piece.Blocks[0]->transform().localPosition(), (Vector3{-58, 118, 0}));
    EXPECT_EQ(piece.Blocks[2]->transform().localPosition(), (Vector3{58, 0, 0}));
    EXPECT_EQ(piece.Blocks[3]->transform().localScale(), GameConfig::blockScale);
    EXPECT_EQ(SpriteOf(*piece.Blocks[1]), "sm5");
    EXPECT_EQ(piece.transform().localScale(), (Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
}

TEST_F(PieceSupply, NewPiecesComeOnlyWhenAllThreeSlotsAreEmpty) {
    ASSERT_FALSE(Left().empty());
    ASSERT_FALSE(Mid().empty());
    ASSERT_FALSE(Right().empty());
    Ops().DragClear();
    UIDrag& kept = Offer(Right(), BlockConfig::O_Block3());
    // One occupied slot is enough to hold back the other two.
    Ops().ReBuildNewBlock(false);
    EXPECT_TRUE(Left().empty());
    EXPECT_TRUE(Mid().empty());
    EXPECT_EQ(kept.m_Block, BlockConfig::O_Block3());

    Ops().DragClear();
    Ops().ReBuildNewBlock(false);
    for (UIDrag* slot : {&Left(), &Mid(), &Right()})
        EXPECT_EQ(static_cast<int>(slot->Blocks.size()), slot->m_Block->count());
    EXPECT_NE(Left().m_State, Mid().m_State);
    EXPECT_NE(Mid().m_State, Right().m_State);
    EXPECT_NE(Left().m_State, Right().m_State);
}

TEST_F(PieceSupply, AnOfferThatFitsNowhereIsMarkedAndGrey) {
    Ops().DragClear();
    FillAllBut({{0, 0}});                         // only the single square can go anywhere
    // The draw reads insBlockMap, so replacing it decides the offers. With a single entry that has
    // a weight, the three slots get the same piece.
    Ops().insBlockMap = Weights({0, 0, 0, 0, 9}); // the bar of five and nothing else
    Ops().ReBuildNewBlock(false);
    EXPECT_TRUE(Ops().m_LeftOver);
    EXPECT_TRUE(Ops().m_MidOver);
    EXPECT_TRUE(Ops().m_RightOver);
    for (auto& square : Mid().Blocks) EXPECT_EQ(SpriteOf(*square), "sm0");
}

TEST_F(PieceSupply, TheRunStartOffersThreePiecesAndEachLevelCheckReloadsTheTable) {
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) EXPECT_FALSE(slot->empty());
    EXPECT_TRUE(Ops().gameObject().activeSelf()) << "the board is shown";
    Counters().gameScore = 420;
    // Stands for a streak from earlier clearings, which the level check has to end. The 420 points
    // pass the targets up to 400 and lead to level 5.
    Ops().removeIndex = 3;
    GameManager::Instance->GamePassCall();
    EXPECT_EQ(Ops().removeIndex, 0);
    ASSERT_EQ(Ops().insBlockMap.size(), 16u);
    EXPECT_EQ(Ops().insBlockMap[13].randomIdx, 20) << "the T weighs 20 at level 5";

    GameManager::Instance->OpenHomeUi();
    EXPECT_FALSE(Ops().gameObject().activeSelf()) << "going home hides the board";
}
