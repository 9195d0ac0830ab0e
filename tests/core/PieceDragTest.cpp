/*
 * Drives pieces in their slots with a simulated finger and checks lift, drag, shake and turning. A
 * press lifts the piece above the finger at full size, moves carry it along, and a release off the
 * board sends it back to m_OldLocalPos. With turning switched on, a press shorter than 0.2 s
 * counts as a tap and turns the piece, while moves in that time are held back. Outside a run the
 * press and the moves do nothing.
 */
#include "engine/ui/Canvas.h"
#include "model/GameUtlis.h"
#include "tests/core/BoardKit.h"

#include <cmath>

using namespace Block;
using namespace BoardKit;

using PieceDrag = BoardTest;

TEST_F(PieceDrag, APressLiftsThePieceAboveTheFingerByItsRows) {
    struct Case {
        MatrixPtr shape;
        int dir;
        float cellHeights; // of 110 units, the cell template's height
    };
    // The lift is half a cell per row on top of one and a half cells, plus 30. The bar of three
    // lying flat has one row: 2 * 110 + 30 = 250. Upright it has three: 3 * 110 + 30 = 360.
    for (Case c : {Case{BlockConfig::O_Block2(), 1, 2}, Case{BlockConfig::O_Block5(), 0, 2.5f},
                   Case{BlockConfig::O_Block2(), 0, 3}, Case{BlockConfig::O_Block11(), 0, 3.5f},
                   Case{BlockConfig::O_Block4(), 0, 4}}) {
        UIDrag& piece = Offer(Left(), c.shape, c.dir);
        ASSERT_EQ(piece.blockHight, 110);
        const float lift = c.cellHeights * 110 + 30;
        EXPECT_FLOAT_EQ(Lift(piece), lift) << piece.m_Block->rows() << " rows";

        // Pressed off the centre on purpose: the piece centres itself over the finger, so the
        // offset of 12 and -20 is not kept.
        Vector2 press = OnCanvas(piece.transform()) + Vector2{12, -20};
        finger.Down(press);
        world.Advance(0.1f);
        Vector2 at = OnCanvas(piece.transform());
        EXPECT_NEAR(at.x, press.x, 1e-3) << piece.m_Block->rows() << " rows";
        EXPECT_NEAR(at.y, press.y + lift, 1e-3) << piece.m_Block->rows() << " rows";
        EXPECT_EQ(piece.transform().localScale(), Vector3::one());
        finger.Up(press);
        world.Advance(0.2f);
        EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    }
}

TEST_F(PieceDrag, ADraggedPieceFollowsTheFingerOnTheTopLayer) {
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block3());
    int moves = 0;
    piece.DragBlock([&](UIDrag&) { ++moves; });
    Vector2 start = OnCanvas(piece.transform());
    finger.Down(start);
    finger.Move(start + Vector2{40, 100});
    finger.Move(start + Vector2{80, 200});
    EXPECT_EQ(moves, 2);
    EXPECT_NEAR(OnCanvas(piece.transform()).x, start.x + 80, 1e-3);
    EXPECT_NEAR(OnCanvas(piece.transform()).y, start.y + 200 + Lift(piece), 1e-3);
    EXPECT_EQ(piece.can->sortingLayerName(), "UI");
    EXPECT_EQ(piece.can->sortingOrder(), 50);
    finger.Up(start + Vector2{80, 200});
    EXPECT_EQ(piece.can->sortingOrder(), 1);
}

TEST_F(PieceDrag, AGreyPieceShakesForASecondAndRestsInItsSlot) {
    UIDrag& piece = Offer(Mid(), BlockConfig::O_Block13());
    piece.SetGray(true);
    for (auto& square : piece.Blocks) EXPECT_EQ(SpriteOf(*square), "sm0");
    // The largest offset seen. Without it a piece that stood still would also meet the two upper
    // bounds below.
    float furthest = 0;
    for (int frame = 0; frame < 59; ++frame) {
        world.Frames(1);
        Vector3 d = piece.transform().localPosition() - piece.m_OldLocalPos;
        EXPECT_LE(std::fabs(d.x), 5.001f);
        EXPECT_LE(std::fabs(d.y), 8.001f);
        furthest = std::max(furthest, std::fabs(d.x) + std::fabs(d.y));
    }
    EXPECT_GT(furthest, 1) << "it shook";
    // 59 + 2 frames take the piece just past one second, when the shake must have ended.
    world.Frames(2);
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    piece.SetGray(false);
    EXPECT_EQ(SpriteOf(*piece.Blocks[0]), GameConfig::DictIcon[2]);
}

TEST_F(PieceDrag, WhileNoRunIsPlayingAPressDoesNothingAndTheDropIsRefused) {
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block0());
    GameConfig::isPlayGame = false;
    auto before = Fills();
    Vector2 slot = OnCanvas(piece.transform());
    finger.Down(slot);
    world.Advance(0.1f);
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    // A press that counted would have brought the scale to one.
    EXPECT_EQ(piece.transform().localScale(), (Vector3{0.5f, 0.5f, 0}));
    finger.Move(FingerFor(piece, 0, 0));
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    finger.Up(FingerFor(piece, 0, 0));
    EXPECT_EQ(piece.Blocks.size(), 1u);
    EXPECT_EQ(Fills(), before);
}

TEST_F(PieceDrag, InTurningModeATapTurnsThePieceAndALongerPressDragsIt) {
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block7());
    GameConfig::isCanRotate = true;
    piece.isUseRotateItem = true;
    int turns = 0;
    piece.RorateEvent([&](Engine::RectTransform&, UIDrag&) { ++turns; });
    Vector2 slot = OnCanvas(piece.transform());

    // A tap of 0.15 s: a quarter turn clockwise, and the piece stays in its slot.
    finger.Down(slot);
    world.Advance(0.15f);
    finger.Up(slot);
    EXPECT_EQ(turns, 1);
    // A clockwise turn reads each column from the bottom up as a new row, so {{0, 1, 0}, {1, 1,
    // 1}} becomes {1, 0}, {1, 1}, {1, 0}. The matrix has changed by the time of release; the
    // picture follows within the next 0.25 s.
    EXPECT_EQ(*piece.m_Block, (Matrix{{1, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(piece.m_Dir, 1);
    EXPECT_TRUE(piece.m_RotateIcon->activeSelf());
    world.Advance(0.25f);
    EXPECT_NEAR(piece.transform().localEulerAngles().z, -90, 1e-3);
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    EXPECT_EQ(piece.transform().localScale(), (Vector3{0.5f, 0.5f, 0}));

    // Moves within the first 0.2 s of a press are held back: it may still be a tap.
    finger.Down(slot);
    finger.Move(slot + Vector2{0, 60});
    EXPECT_EQ(piece.transform().localPosition(), piece.m_OldLocalPos);
    // A press of 0.3 s and then a drag: the piece moves and its turn icon goes.
    world.Advance(0.3f);
    const Vector2 below{150, -100}; // lifted, still below the board
    finger.Move(slot + below);
    EXPECT_NEAR(OnCanvas(piece.transform()).y, slot.y + below.y + Lift(piece), 1e-3);
    EXPECT_FALSE(piece.m_RotateIcon->activeSelf());
    finger.Up(slot + below);
    EXPECT_EQ(turns, 1) << "a long press is no tap";
    EXPECT_EQ(piece.m_Dir, 1);
}

TEST_F(PieceDrag, FourTapsBringTheTBackToWhereItStarted) {
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block7(), 2);
    GameConfig::isCanRotate = true;
    piece.isUseRotateItem = true;
    const Matrix start = *piece.m_Block;
    Vector2 slot = OnCanvas(piece.transform());
    // The direction counts 3, 0, 1, 2. Each tap of three frames lasts 0.05 s, and the next one
    // comes without the 0.25 s that the test above gives the picture to turn.
    for (int tap = 0; tap < 4; ++tap) {
        finger.Down(slot);
        world.Frames(3);
        finger.Up(slot);
    }
    EXPECT_EQ(*piece.m_Block, start);
    EXPECT_EQ(piece.m_Dir, 2);
    world.Advance(0.25f);
    // The remainder is taken from the nearest multiple of 360, so angles of 0 and -360 both pass.
    EXPECT_NEAR(std::remainder(piece.transform().localEulerAngles().z, 360.f), 0, 1e-3) << "a whole turn";
}
