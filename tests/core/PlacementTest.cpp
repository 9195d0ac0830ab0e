/*
 * Checks which board cells a held piece captures, and what a drop or a refused drop changes. Some
 * tests place the piece exactly with HoldOver and call the drag handlers themselves; the others
 * send finger presses, moves and releases. Either way the captured cells land in m_SearchBlockBG,
 * which is read while the piece is held and is empty after the releases that check it. Cells are
 * addressed as row, then column, in the arrays of BlockMgr. Flights and scaling only show their
 * end state after world.Advance, so some checks come before it and some after.
 */
#include "model/EventManager.h"
#include "core/ops/CommonFun.h"
#include "engine/tween/Tweens.h"
#include "tests/core/BoardKit.h"

using namespace Block;
using namespace BoardKit;

namespace {

bool Highlighted(int i, int j) {
    return BlockMgr::BlockBg[i][j]->m_White->gameObject().activeSelf();
}

// Holds the piece at full size with its first square at `offset` from the centre of cell (i, j).
void HoldOver(UIDrag& piece, int i, int j, Vector2 offset) {
    // Full size has to come first: the square's local position is used below as a distance on the
    // canvas, which holds only at scale one.
    piece.transform().SetLocalScale(Vector3::one());
    Vector2 cell = CellOnCanvas(i, j);
    Vector3 first = piece.Blocks[0]->transform().localPosition();
    // Subtracting the first square's local position puts that square, not the piece's origin, at
    // the cell centre plus the offset.
    piece.transform().SetPosition({cell.x + offset.x - first.x, cell.y + offset.y - first.y, 0});
}

} // namespace

using Placement = BoardTest;

TEST_F(Placement, ASquareIsOverACellWithinItsCaptureBox) {
    struct Case {
        Vector2 offset;
        bool over;
    };
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block0());
    // The limits are inclusive and differ by axis: 54 is still over the cell sideways and 54.5 is
    // not, while 55 counts vertically and 55.5 does not. The last case lies about 77 from the
    // centre, yet it is captured, so each axis is tested on its own and not the distance.
    for (Case c :
         {Case{{54, 0}, true}, Case{{-54, 0}, true}, Case{{54.5f, 0}, false}, Case{{-54.5f, 0}, false},
          Case{{0, 55}, true}, Case{{0, -55.5f}, false}, Case{{54, -55}, true}}) {
        HoldOver(piece, 3, 3, c.offset);
        // The same piece is moved on without a release, so each call has to rebuild the list. If
        // hits were appended, the second case would already find two entries.
        Ops().DragBlockHundler(piece);
        ASSERT_EQ(Ops().m_SearchBlockBG.size(), c.over ? 1u : 0u) << c.offset.x << "," << c.offset.y;
        if (c.over) {
            EXPECT_EQ(Ops().m_SearchBlockBG[0]->GetArrayPos(), (Vector2{3, 3}));
        }
        EXPECT_EQ(Highlighted(3, 3), c.over) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(Placement, APieceWithOneSquareOverAFilledCellIsRefusedAndChangesNothing) {
    // The bar's first square goes over row 3, so it covers rows 3, 4 and 5 of column 2, and its
    // middle square meets this filled cell.
    FillCell(4, 2, 3);
    UIDrag& bar = Offer(Left(), BlockConfig::O_Block2()); // upright bar of three
    auto before = Fills();
    finger.Down(OnCanvas(bar.transform()));
    finger.Move(FingerFor(bar, 3, 2) + Vector2{0, 60});
    finger.Move(FingerFor(bar, 3, 2));
    // The filled cell is left out, which gives two entries for three squares. That mismatch must
    // light up neither of the free cells.
    ASSERT_EQ(Ops().m_SearchBlockBG.size(), 2u) << "the two free cells under it";
    EXPECT_FALSE(Highlighted(3, 2));
    EXPECT_FALSE(Highlighted(5, 2));
    // Still the state that FillCell gave it, so the hovering bar has not recoloured it.
    EXPECT_EQ(BlockMgr::BlockIcon[4][2]->m_desState, 3) << "no line preview";

    finger.Up(FingerFor(bar, 3, 2));
    EXPECT_EQ(Fills(), before);
    EXPECT_EQ(Counters().GameScore(), 0);
    EXPECT_EQ(bar.Blocks.size(), 3u) << "the piece stays whole";
    EXPECT_TRUE(Ops().m_SearchBlockBG.empty());
    // The way back is animated; the slot position is checked only once 0.2 seconds have passed.
    world.Advance(0.2f);
    EXPECT_EQ(bar.transform().localPosition(), bar.m_OldLocalPos) << "it flew back";
}

TEST_F(Placement, APlacedPieceFillsItsCellsAndScoresOnePointPerSquare) {
    UIDrag& square = Offer(Left(), BlockConfig::O_Block5(), 0, 5);
    std::vector<BlockUI*> squares;
    // The pointers are noted before the drop, because the drop empties the piece's own list and
    // the squares live on as icons of the board.
    for (auto& s : square.Blocks) squares.push_back(s.Get());
    // Off centre by 10 each way, but inside the capture box. The position check after the drop
    // therefore proves that squares snap to their cells and do not stay where they were held.
    HoldOver(square, 2, 3, {10, -10});
    Ops().DragBlockHundler(square);
    ASSERT_EQ(Ops().m_SearchBlockBG.size(), 4u);
    for (auto [i, j] : {std::pair{2, 3}, {2, 4}, {3, 3}, {3, 4}})
        EXPECT_TRUE(Highlighted(i, j)) << i << "," << j;

    Ops().DragBlockEndHundler(square);
    EXPECT_EQ(Counters().GameScore(), 4);
    EXPECT_TRUE(square.empty());
    EXPECT_TRUE(Ops().m_SearchBlockBG.empty());
    size_t k = 0;
    for (auto [i, j] : {std::pair{2, 3}, {2, 4}, {3, 3}, {3, 4}}) {
        EXPECT_TRUE(BlockMgr::BlockBg[i][j]->GetFill());
        EXPECT_FALSE(Highlighted(i, j));
        BlockUI* placed = BlockMgr::BlockIcon[i][j].Get();
        // The cells are walked row by row, so squares 0 to 3 must end up at (2,3), (2,4), (3,3)
        // and (3,4). A mixed-up order would put a square's state in the wrong cell.
        ASSERT_EQ(placed, squares[k++]) << "target cells take the squares in order";
        EXPECT_EQ(BlockMgr::board.State(i, j), placed->m_state) << "the board keeps the piece's colour";
        EXPECT_EQ(placed->GetArrayPos(), (Vector2{float(i), float(j)}));
        EXPECT_EQ(placed->gameObject().parent(), &Ops().m_BlockPlaceParent->gameObject());
        EXPECT_EQ(placed->transform().localPosition(), BlockMgr::BlockBg[i][j]->transform().localPosition());
        // Right after the drop the square is slightly shrunk; the check after the clock has
        // advanced finds the last one at its normal board scale.
        EXPECT_EQ(placed->transform().localScale(), (Vector3{0.85f, 0.85f, 1}));
    }
    world.Advance(0.25f);
    EXPECT_EQ(BlockMgr::BlockIcon[3][4]->transform().localScale(), GameConfig::blockScale);
    EXPECT_FALSE(Mid().empty()) << "two pieces are left, so nothing new is offered";
}

TEST_F(Placement, AWholeDragByTheFingerPlacesThePiece) {
    UIDrag& piece = Offer(Mid(), BlockConfig::O_Block9(), 0, 1); // the hook: 1 1 / 1 0 / 1 0
    finger.Drag(OnCanvas(piece.transform()), FingerFor(piece, 4, 5));
    for (auto [i, j] : {std::pair{4, 5}, {4, 6}, {5, 5}, {6, 5}})
        EXPECT_TRUE(BlockMgr::BlockBg[i][j]->GetFill()) << i << "," << j;
    // This cell is inside the hook's outline of three rows by two columns, but no square of the
    // piece covers it.
    EXPECT_FALSE(BlockMgr::BlockBg[5][6]->GetFill());
    EXPECT_EQ(Counters().GameScore(), 4);
    EXPECT_TRUE(piece.empty());
    EXPECT_EQ(piece.can->sortingOrder(), 1) << "back on its own layer";
}

TEST_F(Placement, ThePiecesThatCompleteALineRecolourItUntilTheyMoveAway) {
    // Row 3 lacks only columns 3 and 4. With its first square over (2,3), the two-by-two piece
    // covers both gaps and completes the row.
    for (int j = 0; j < 8; ++j)
        if (j != 3 && j != 4) FillCell(3, j, 1);
    FillCell(0, 3, 2); // in column 3, which the piece does not complete
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block5(), 0, 4);
    finger.Down(OnCanvas(piece.transform()));
    finger.Move(FingerFor(piece, 2, 3) + Vector2{0, 40});
    finger.Move(FingerFor(piece, 2, 3));
    // The filled cells of the row take 4, the state the piece was offered with, in place of their
    // own 1.
    for (int j : {0, 1, 2, 5, 6, 7})
        EXPECT_EQ(BlockMgr::BlockIcon[3][j]->m_desState, 4) << "row 3, column " << j;
    EXPECT_EQ(BlockMgr::BlockIcon[0][3]->m_desState, 2);

    // Now the piece covers rows 5 and 6 and completes nothing, so the preview has to give row 3
    // its own state back.
    finger.Move(FingerFor(piece, 5, 3));
    for (int j : {0, 1, 2, 5, 6, 7})
        EXPECT_EQ(BlockMgr::BlockIcon[3][j]->m_desState, 1) << "row 3, column " << j;
    finger.Up(FingerFor(piece, 5, 3));
    // One point for each of the four squares; no line was completed at the final place.
    EXPECT_EQ(Counters().GameScore(), 4);
}

TEST_F(Placement, ReleasedOutsideTheBoardThePieceFliesBackAtSlotScale) {
    UIDrag& piece = Offer(Right(), BlockConfig::O_Block5());
    Vector2 outside{400, -860}; // lifted, the piece is still below the board
    finger.Drag(OnCanvas(piece.transform()), outside);
    EXPECT_EQ(piece.Blocks.size(), 4u);
    EXPECT_EQ(Counters().GameScore(), 0);
    // The flight has only begun at this point. Without this check, a piece that jumped straight
    // home would pass too.
    EXPECT_NE(piece.transform().localPosition(), piece.m_OldLocalPos);
    world.Advance(0.15f);
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    EXPECT_EQ(piece.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

// A release on an empty slot used to run the placement of nothing: the placement sound, the
// level check and its level-pass event.
TEST_F(Placement, ReleasingAnEmptySlotDoesNothing) {
    // Every slot is emptied first and only the middle one filled again, so the left slot pressed
    // below holds no piece.
    Ops().DragClear();
    UIDrag& kept = Offer(Mid(), BlockConfig::O_Block3());
    auto before = Fills();
    int passes = 0;
    auto token = Block::EventManager::AddGamePassEvent([&](Block::GameLevelConfig&) { ++passes; });
    // Drops the sounds recorded so far, so that the second call reports only those of the gesture.
    TakeSounds();
    finger.Down(OnCanvas(Left().transform()));
    finger.Move(OnCanvas(Left().transform()) + Vector2{0, 80});
    finger.Up(OnCanvas(Left().transform()) + Vector2{0, 80});
    // The callback holds a reference to the local counter, so it must be unsubscribed before the
    // test returns.
    Block::EventManager::ReomvePassEvent(token);
    EXPECT_EQ(Fills(), before);
    EXPECT_EQ(Counters().GameScore(), 0);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
    EXPECT_TRUE(Left().empty()) << "two slots are still empty: nothing is offered";
    EXPECT_EQ(kept.Blocks.size(), 4u);
}
