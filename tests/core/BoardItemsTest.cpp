/*
 * Plays a headless run with the two board items, turning a piece and blasting squares, and checks
 * what each costs and what it leaves on the board. Fixture helpers take the place of the HUD
 * buttons, queued pointer events act as the finger, and the results are read from the GameData
 * counts, the BlockMgr grids, the pieces and the sounds played. Delayed effects are checked by
 * advancing the world in steps. Turning mode must be entered, or the remove item armed, before the
 * finger helpers can use an item.
 */
#include "core/effects/EffectsManager.h"
#include "core/ops/CommonFun.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ConfigManager.h"
#include "progress/GameData.h"
#include "screens/UIRoot.h"
#include "screens/UiReceiveItemTips.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiPlaying.h"
#include "tests/core/BoardKit.h"

#include <cmath>

using namespace Block;
using namespace BoardKit;

namespace {

// The squares' element coordinates, in list order.
std::vector<Vector2> Elements(const UIDrag& piece) {
    std::vector<Vector2> at;
    for (auto& s : piece.Blocks) at.push_back(s->GetArrayPos());
    return at;
}

// A run with known item counts and a state tip to read.
class BoardItems : public BoardTest {
protected:
    // The counts are set after init, so the tests start from 2 and 3. The tip panel is asserted
    // because Tip() dereferences it, and TakeSounds empties the record so that a test sees only
    // its own effects.
    void SetUp() override {
        BoardTest::SetUp();
        GameData::Instance().init();
        GameData::Instance().removeItem.SetNum(2);
        GameData::Instance().rotateItem.SetNum(3);
        ASSERT_TRUE(UIRoot::Ins->uiGameStateTips);
        TakeSounds();
    }

    std::string Tip() const { return UIRoot::Ins->uiGameStateTips->ShownText(); }
    static std::string Text(const char* key) { return ConfigManager::Instance().GetKey(key); }

    // What the HUD's turn button does when a turn item is left.
    void EnterTurningMode() {
        Ops().ShowRotateIcon();
        GameConfig::isCanRotate = true;
        // Half a second is enough for the turn icon to finish fading in and spinning, which the
        // first test checks straight after this call.
        world.Advance(0.5f);
    }
    // The finger is held for a few frames only, well short of the long press in PressAndDrag. The
    // wait comes once, after the last tap, so repeated taps follow one another closely.
    void Tap(UIDrag& piece, int times = 1) {
        for (int k = 0; k < times; ++k) {
            finger.Down(OnCanvas(piece.transform()));
            world.Frames(3);
            finger.Up(OnCanvas(piece.transform()));
        }
        world.Advance(0.25f);
    }
    // A long press in turning mode, then a drag to `to` and the release there.
    void PressAndDrag(UIDrag& piece, Vector2 to) {
        // Read before the press, so that the path does not depend on where the held piece is
        // drawn. The fourth step ends exactly at `to`, so the release happens where the finger
        // already is.
        Vector2 from = OnCanvas(piece.transform());
        finger.Down(from);
        world.Advance(0.3f);
        for (int k = 1; k <= 4; ++k) finger.Move(from + (to - from) * (k / 4.f));
        finger.Up(to);
    }

    UIDrag& Preview() { return *Ops().m_RemovepPeview; }
    // What the HUD's remove button does when a remove item is left.
    void Arm() { Preview().RemoveDefaultPos(); }
    // The preview dragged to a canvas point and released there.
    void Aim(Vector2 to, bool release = true) {
        Vector2 from = OnCanvas(Preview().transform());
        finger.Down(from);
        for (int k = 1; k <= 4; ++k) finger.Move(from + (to - from) * (k / 4.f));
        if (release) finger.Up(to);
    }
};

} // namespace

TEST_F(BoardItems, PressingTurnAgainGivesTheTurnedPieceItsShapeBackForFree) {
    UIDrag& t = Offer(Left(), BlockConfig::O_Block7(), 0, 4);
    // A copy of the matrix and not the pointer, so the comparison below still has the shape from
    // before the turn.
    const Matrix shape = *t.m_Block;
    const std::vector<Vector2> elements = Elements(t);
    EnterTurningMode();
    ASSERT_TRUE(t.isUseRotateItem);
    EXPECT_TRUE(t.m_RotateIcon->activeSelf());
    EXPECT_FLOAT_EQ(t.m_RotateIcon->GetComponent<Engine::CanvasGroup>()->alpha(), 1.f) << "faded in";
    // The remainder maps angles to −180° to 180°, so 0°, 360° and 359.9999° all count as upright.
    EXPECT_NEAR(std::remainder(t.m_RotateIcon->transform().localEulerAngles().z, 360.f), 0, 1e-3)
        << "the icon spun a whole turn";

    Tap(t);
    ASSERT_EQ(t.m_Dir, 1);
    // The turn must really have changed the shape, or the restore checks below would pass without
    // a restore.
    ASSERT_NE(*t.m_Block, shape);

    Ops().SetOldDefaultBlock();
    EXPECT_FALSE(GameConfig::isCanRotate);
    EXPECT_FALSE(t.isUseRotateItem);
    EXPECT_FALSE(t.m_RotateIcon->activeSelf());
    EXPECT_EQ(*t.m_Block, shape);
    EXPECT_EQ(t.m_Dir, 0);
    EXPECT_EQ(t.m_State, 4);
    EXPECT_EQ(Elements(t), elements) << "each square takes its element of the earlier shape";
    // Shape, direction and elements are back at once; the angle and position are checked after 0.2
    // s.
    world.Advance(0.2f);
    EXPECT_NEAR(t.transform().localEulerAngles().z, 0, 1e-3) << "upright again";
    EXPECT_EQ(t.transform().localPosition(), t.m_OldLocalPos);
    EXPECT_EQ(GameData::Instance().rotateItem.Num(), 3);
}

TEST_F(BoardItems, OnlyAPlacedPieceInANewDirectionSpendsATurnItem) {
    struct Case {
        const char* name;
        int taps;
        bool onBoard;
        int spent;
    };
    // What costs an item is the final direction of a placed piece, not the number of taps: four
    // quarter turns end where they began, so the count stays at 3.
    for (Case c : {Case{"one turn, placed", 1, true, 1}, Case{"four turns, placed", 4, true, 0},
                   Case{"one turn, refused", 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        GameManager::Instance->RestGameBlock(false, nullptr);
        GameData::Instance().rotateItem.SetNum(3);
        UIDrag& bar = Offer(Left(), BlockConfig::O_Block2(), 0, 2); // upright bar of three
        UIDrag& hook = Offer(Mid(), BlockConfig::O_Block7(), 0, 3);
        Offer(Right(), BlockConfig::O_Block0(), 0, 5);
        const Matrix hookShape = *hook.m_Block;
        const Matrix barShape = *bar.m_Block;
        EnterTurningMode();
        EXPECT_FALSE(Right().isUseRotateItem) << "the one-square piece does not turn";
        Tap(bar, c.taps);
        // The hook is turned but not dragged in any case, to show that the end of turning mode
        // restores the pieces left in their slots.
        Tap(hook);
        ASSERT_EQ(hook.m_Dir, 1);

        // Worked out after the taps, because FingerFor reads the piece's current matrix: after one
        // tap the bar is a row, and its first square over (2, 2) covers columns 2 to 4. The
        // refused case lets go 150 below the slot.
        Vector2 to = c.onBoard ? FingerFor(bar, 2, 2) : OnCanvas(bar.transform()) + Vector2{0, -150};
        PressAndDrag(bar, to);
        EXPECT_EQ(bar.empty(), c.onBoard);
        EXPECT_EQ(GameData::Instance().rotateItem.Num(), 3 - c.spent);
        EXPECT_FALSE(GameConfig::isCanRotate);
        EXPECT_FALSE(hook.isUseRotateItem);
        EXPECT_EQ(*hook.m_Block, hookShape) << "the other turned piece turns back";
        EXPECT_EQ(hook.m_Dir, 0);
        if (!c.onBoard) {
            EXPECT_EQ(*bar.m_Block, barShape);
            EXPECT_EQ(bar.Blocks.size(), 3u);
        } else if (c.taps == 1) {
            for (int j : {2, 3, 4})
                EXPECT_TRUE(BlockMgr::BlockBg[2][j]->GetFill()) << "a row of three at " << j;
        }
        world.Advance(0.3f);
    }
}

TEST_F(BoardItems, TurningModeNeedsAPieceThatChangesWhenTurned) {
    Offer(Left(), BlockConfig::O_Block0());
    Offer(Mid(), BlockConfig::O_Block5());
    Offer(Right(), BlockConfig::O_Block13());
    EXPECT_FALSE(Ops().isBlockRotate());

    // Two slots emptied by placing bars still count; nothing shows a turn icon for them, and
    // the big square never turns.
    for (UIDrag* slot : {&Mid(), &Right()}) {
        Offer(*slot, BlockConfig::O_Block2());
        for (auto& square : slot->Blocks) Engine::Destroy(square->gameObject());
        slot->Blocks.clear();
    }
    // Left still holds O_Block0, which gave false above, so the true answer comes from the two
    // emptied slots.
    EXPECT_TRUE(Ops().isBlockRotate());
    EnterTurningMode();
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) {
        EXPECT_FALSE(slot->m_RotateIcon->activeSelf());
        EXPECT_FALSE(slot->isUseRotateItem);
    }
}

// The five aimed squares lie in the 3 × 3 cells round (3, 3), and (5, 5) is just outside them.
// After the release at time 0 the squares are still there at 0.9 s, the boom and the stars have
// come by 1.05 s, and the cells are empty by 1.45 s.
TEST_F(BoardItems, ABlastFreesTheAimedSquaresAndSpendsOneItemWithoutScoring) {
    const std::vector<std::pair<int, int>> aimed{{2, 2}, {2, 4}, {3, 3}, {4, 2}, {4, 4}};
    for (auto [i, j] : aimed) FillCell(i, j, 3);
    FillCell(5, 5, 1);
    // A full row the blast must leave alone: it looks for no lines.
    for (int j = 0; j < 8; ++j) FillCell(7, j, 2);
    TakeSounds();

    Arm();
    EXPECT_TRUE(Preview().isUseDesItem);
    // The finger stays down, so the targets can be checked while they are only marked: half
    // transparent, with (5, 5) at full colour.
    Aim(CellOnCanvas(3, 3), false);
    ASSERT_EQ(Ops().m_ItemDestroyBlockBG.size(), aimed.size());
    EXPECT_FLOAT_EQ(BlockMgr::BlockIcon[3][3]->my_Image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(BlockMgr::BlockIcon[5][5]->my_Image->color().a, 1.f);

    finger.Up(CellOnCanvas(3, 3));
    EXPECT_FALSE(Preview().isUseDesItem);
    EXPECT_EQ(Preview().transform().localPosition(), (Vector3{-2000, 0, 0}));
    EXPECT_FLOAT_EQ(BlockMgr::BlockIcon[3][3]->my_Image->color().a, 1.f) << "full colour until removed";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"e_bomb2"});
    // Spent at the blast: the item used to be counted a second later, so it could be armed
    // and blasted again in that second.
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 1);
    world.Advance(0.9f);
    EXPECT_TRUE(BlockMgr::BlockBg[3][3]->GetFill()) << "the squares wait for the bomb";

    world.Advance(0.15f);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"e_boom"});
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 1);
    std::vector<Engine::GameObject*> stars;
    for (auto& child : Ops().m_BlockParentTran->gameObject().children())
        if (child->name() == "StarEffect" && child->activeSelf()) stars.push_back(child.get());
    ASSERT_EQ(stars.size(), aimed.size());
    auto* fragments = stars[0]->Find("block1")->GetComponent<Engine::ParticleSystem>();
    // Index 3 matches the state given to FillCell for the aimed squares.
    EXPECT_EQ(fragments->material(), EffectsManager::I->blockMat[3]) << "the square's own colour";

    world.Advance(0.4f);
    for (auto [i, j] : aimed) {
        EXPECT_FALSE(BlockMgr::BlockBg[i][j]->GetFill()) << i << "," << j;
        EXPECT_FALSE(BlockMgr::BlockIcon[i][j]) << i << "," << j;
    }
    EXPECT_TRUE(BlockMgr::BlockIcon[5][5]);
    for (int j = 0; j < 8; ++j) EXPECT_TRUE(BlockMgr::BlockIcon[7][j]) << "row 7, " << j;
    EXPECT_EQ(Counters().GameScore(), 0);
    // A further second, so that a late second deduction would show in the count.
    world.Advance(1.f);
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 1) << "one item per blast";
}

// The limit is 150 + 413 + 177 = 740: a release at y 741 is off the board, while 739 still reaches
// a cell but finds no square. The two cases give different tips, and neither costs an item.
TEST_F(BoardItems, AReleaseOffTheBoardOrOverNoSquareSpendsNothing) {
    // The preview (348 × 354) still reaches a cell centre while its centre is less than
    // 413 + 177 above the board's centre, which is at canvas y 150.
    struct Case {
        const char* name;
        float y;
        const char* tip;
    };
    FillCell(0, 0, 2);
    for (Case c : {Case{"just outside", 150 + 591, "guide_tips01"},
                   Case{"just inside, no square", 150 + 589, "put_area_destroy_tips"},
                   Case{"centre, no square", 150, "put_area_destroy_tips"}}) {
        SCOPED_TRACE(c.name);
        Arm();
        Aim({200, c.y});
        EXPECT_EQ(Tip(), Text(c.tip));
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"e_blockPut2"});
        EXPECT_FALSE(Preview().isUseDesItem);
        EXPECT_EQ(Preview().transform().localPosition(), (Vector3{-2000, 0, 0}));
        // Longer than a blast takes from release to empty cells, so a pending one would have
        // changed the count or the square by now.
        world.Advance(1.5f);
        EXPECT_EQ(GameData::Instance().removeItem.Num(), 2);
        EXPECT_TRUE(BlockMgr::BlockIcon[0][0]);
    }
}

TEST_F(BoardItems, DraggingAPieceOrANewRunDisarmsTheRemoveItem) {
    FillCell(3, 3, 2);
    UIDrag& piece = Offer(Left(), BlockConfig::O_Block0());
    Arm();
    // Arming alone already marks (3, 3), with no drag. That gives the piece's drag below something
    // to undo.
    ASSERT_FLOAT_EQ(BlockMgr::BlockIcon[3][3]->my_Image->color().a, 0.5f);
    finger.Down(OnCanvas(piece.transform()));
    finger.Move(OnCanvas(piece.transform()) + Vector2{0, 30});
    EXPECT_FALSE(Preview().isUseDesItem);
    EXPECT_FLOAT_EQ(BlockMgr::BlockIcon[3][3]->my_Image->color().a, 1.f);
    finger.Up(OnCanvas(piece.transform()));

    Arm();
    GameManager::Instance->PlayGame();
    EXPECT_FALSE(Preview().isUseDesItem);
    EXPECT_EQ(Preview().transform().localPosition(), (Vector3{-2000, 0, 0}));
}

TEST_F(BoardItems, AfterABlastThePiecesThatFitAgainLoseTheirGrey) {
    std::initializer_list<std::pair<int, int>> hole{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3},
                                                    {3, 4}, {4, 2}, {4, 3}, {4, 4}};
    FillAllBut(hole);
    // Must follow FillAllBut, which clears the flag of (3, 3). The cell also needs a real square
    // here, because FillAllBut sets flags only and the blast removes squares.
    FillCell(3, 3, 4);
    UIDrag& big = Offer(Left(), BlockConfig::O_Block13());
    Offer(Mid(), BlockConfig::O_Block0());
    Offer(Right(), BlockConfig::O_Block0());
    // The cells were filled by hand and not by placing a piece, so the test sets the grey itself.
    // After the blast it does not, and the sprite has to change through the game's own code.
    big.SetGray(CommonFun::NoFillBoard(big.Blocks));
    world.Advance(1.f);
    ASSERT_EQ(SpriteOf(*big.Blocks[0]), "sm0") << "the big square fits nowhere";

    Arm();
    Aim(CellOnCanvas(3, 3));
    world.Advance(1.5f);
    EXPECT_FALSE(BlockMgr::BlockBg[3][3]->GetFill());
    EXPECT_NE(SpriteOf(*big.Blocks[0]), "sm0");
}

// The blasts start about 0.3 s apart, so the second is aimed while the first still waits to remove
// its square. The cells are far enough apart for each preview to cover only its own. Two blasts
// against a count of 1 leave 0, not −1.
TEST_F(BoardItems, TwoBlastsWithinASecondEachRemoveTheirOwnSquaresAndTheCountStopsAtZero) {
    GameData::Instance().removeItem.SetNum(1);
    FillCell(1, 1, 2);
    FillCell(6, 6, 3);
    Arm();
    Aim(CellOnCanvas(1, 1));
    world.Advance(0.3f);
    // The count only drops when the squares go, so the button still arms the item.
    Arm();
    Aim(CellOnCanvas(6, 6));
    world.Advance(1.5f);
    EXPECT_FALSE(BlockMgr::BlockIcon[1][1]) << "the first blast keeps its own targets";
    EXPECT_FALSE(BlockMgr::BlockIcon[6][6]);
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 0);
}

// The last remove item used to stay counted for the second between the blast and the removal,
// so the HUD's button armed it again and it blasted twice.
TEST_F(BoardItems, TheLastRemoveItemCannotBeArmedAgainWhileItsBlastIsPending) {
    GameData::Instance().removeItem.SetNum(1);
    for (auto [i, j] : std::vector<std::pair<int, int>>{{3, 3}, {6, 6}}) FillCell(i, j, 3);
    Arm();
    Aim(CellOnCanvas(3, 3));
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 0);
    // Still inside the second or so before the squares go, with the count already at 0.
    world.Advance(0.3f);
    Engine::GameObject* button = UIRoot::Ins->uiPlaying->gameObject().FindDeep("BtnUseDesItem");
    ASSERT_NE(button, nullptr);
    // Pressed through the HUD's own button and not through Arm(), because the button's answer to
    // an empty count is what is tested.
    button->GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(Preview().isUseDesItem) << "no item left to arm";
    EXPECT_TRUE(UIRoot::Ins->uiReceiveItemTips->gameObject().activeSelf()) << "the item gift instead";
    // The pending blast still runs to its end and clears (3, 3). The square at (6, 6) was never
    // aimed at and must stay.
    world.Advance(1.5f);
    EXPECT_FALSE(BlockMgr::BlockIcon[3][3]);
    EXPECT_TRUE(BlockMgr::BlockIcon[6][6]);
    EXPECT_EQ(GameData::Instance().removeItem.Num(), 0);
}
