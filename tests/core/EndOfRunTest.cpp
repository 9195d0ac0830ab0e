#include "core/ops/CommonFun.h"
#include "engine/ui/Button.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"
#include "screens/UiPlaying.h"
#include "tests/progress/DialogKit.h"

using namespace Block;
using namespace BoardKit;
using namespace DialogKit;

namespace {

// Free cells that no two-square piece can use: no two of them touch, and none is at the
// board's edge beside another free cell.
// The fall of the squares: 64 waits of 0.02 s, two frames each at 1/60 s.
constexpr float kFall = 64 * 2 / 60.f;

const std::initializer_list<std::pair<int, int>> kIsolated = {{0, 0}, {0, 3}, {2, 6}, {3, 3}, {5, 0}, {6, 5}};

class EndOfRun : public BoardTest {
protected:
    // Three pieces of which none fits the board of isolated free cells.
    void OfferThreeStuck() {
        FillAllBut(kIsolated);
        Offer(Left(), BlockConfig::O_Block5());  // 2 × 2
        Offer(Mid(), BlockConfig::O_Block1());   // bar of two
        Offer(Right(), BlockConfig::O_Block7()); // T
    }

    std::string Word(const char* key) { return ConfigManager::Instance().GetKey(key); }
};

} // namespace

TEST_F(EndOfRun, NothingFitsFirstTimeOffersAnItemThenClosingEndsTheRunAndOffersTheRevive) {
    EndScreens screens = EndScreens::Get();
    OfferThreeStuck();
    Ops().EndAllGames();

    UiUseItemTips* dialog = ShownUseItemTips();
    ASSERT_NE(dialog, nullptr) << "a free item is offered first";
    EXPECT_EQ(TextOf(dialog->tipsTxt), NoxUtils::I18n::Format(Word("place_tips"), 0));
    EXPECT_TRUE(GameConfig::isPlayGame) << "the run goes on while the offer is open";
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) EXPECT_EQ(SpriteOf(*slot->Blocks[0]), "sm0");

    world.Advance(GameConfig::showCloseTime + 0.1f);
    Tap(finger, dialog->gameObject(), "BtnClose");
    EXPECT_FALSE(GameConfig::isPlayGame);
    EXPECT_EQ(screens.tip.ShownText(), Word("cannot_put_block_tips"));
    EXPECT_FALSE(screens.ReviveShown()) << "the board greys first";

    world.Advance(2.1f); // no placed squares: the grey-out is its first wait only
    EXPECT_TRUE(screens.ReviveShown());
    EXPECT_FALSE(screens.SettleShown());
    EXPECT_EQ(Counters().GameADNum, 1) << "the revive is taken by the player, not by the offer";
}

TEST_F(EndOfRun, RevivingKeepsScoreAndLevelDealsThreePiecesAndTheNextStuckBoardSettles) {
    EndScreens screens = EndScreens::Get();
    Counters().SetGameScore(130);
    Counters().Level = 2;
    for (int j = 0; j < 5; ++j) FillCell(7, j);
    Ops().ShowUiOverTips();
    world.Advance(2.f + 5 * 0.04f + 0.1f);
    ASSERT_TRUE(screens.ReviveShown());

    screens.revive.ADResurgence();
    EXPECT_EQ(Counters().GameADNum, 0);
    world.Advance(kFall + 0.1f); // the fall, then the board is cleared and play resumes
    EXPECT_TRUE(GameConfig::isPlayGame);
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(BlockMgr::BlockIcon[7][j]) << j;
    for (const auto& row : Fills())
        for (bool filled : row) EXPECT_FALSE(filled);
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) EXPECT_FALSE(slot->empty());
    EXPECT_EQ(Counters().GameScore(), 130);
    EXPECT_EQ(Counters().Level, 2);

    // Stuck again: the revive is used up, so no item offer and no revive, only the end.
    world.Advance(0.6f);
    OfferThreeStuck();
    Ops().EndAllGames();
    EXPECT_EQ(ShownUseItemTips(), nullptr);
    EXPECT_FALSE(GameConfig::isPlayGame);
    world.Advance(2.1f);
    EXPECT_FALSE(screens.SettleShown()) << "the squares fall first";
    world.Advance(kFall);
    EXPECT_TRUE(screens.SettleShown());
}

TEST_F(EndOfRun, OnePlacedAndTwoStuckEndsTheRunAtOnceWithoutTheOffer) {
    EndScreens screens = EndScreens::Get();
    // A two-cell hole in column 1 takes the bar; nothing else fits anywhere.
    FillAllBut({{2, 1}, {3, 1}, {2, 6}, {3, 4}, {6, 1}, {0, 4}});
    UIDrag& bar = Offer(Left(), BlockConfig::O_Block1());
    Offer(Mid(), BlockConfig::O_Block5());
    Offer(Right(), BlockConfig::O_Block13());
    Ops().EndAllGames();
    EXPECT_EQ(ShownUseItemTips(), nullptr) << "two pieces still fit nowhere but one does: no offer";

    finger.Drag(OnCanvas(bar.transform()), FingerFor(bar, 2, 1));
    ASSERT_TRUE(bar.empty()) << "the bar was placed";
    EXPECT_EQ(ShownUseItemTips(), nullptr) << "a slot is empty: no item offer";
    EXPECT_FALSE(GameConfig::isPlayGame);
    world.Advance(2.f + 2 * 0.04f + 0.1f);
    EXPECT_TRUE(screens.ReviveShown());
}

TEST_F(EndOfRun, ExactlyOneStuckOffersAnItemWithTwoAndClosingChangesNothing) {
    EndScreens screens = EndScreens::Get();
    FillAllBut({{0, 0}, {1, 0}, {4, 4}, {5, 4}, {7, 7}});
    Offer(Left(), BlockConfig::O_Block1());
    Offer(Mid(), BlockConfig::O_Block5()); // stuck
    Offer(Right(), BlockConfig::O_Block0());
    Ops().EndAllGames();

    UiUseItemTips* dialog = ShownUseItemTips();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->tipsTxt), NoxUtils::I18n::Format(Word("place_tips"), 2));
    EXPECT_EQ(SpriteOf(*Mid().Blocks[0]), "sm0");
    EXPECT_NE(SpriteOf(*Left().Blocks[0]), "sm0");

    world.Advance(GameConfig::showCloseTime + 0.1f);
    Tap(finger, dialog->gameObject(), "BtnClose");
    world.Advance(3.f);
    EXPECT_TRUE(GameConfig::isPlayGame);
    EXPECT_FALSE(screens.tip.IsShowing());
    EXPECT_FALSE(screens.ReviveShown());
    EXPECT_EQ(ShownUseItemTips(), nullptr);
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) EXPECT_FALSE(slot->empty());
}

TEST_F(EndOfRun, GreyingTakesTwoSecondsAndOneWaitPerPlacedSquareInBoardOrder) {
    // Frames from the start of the grey-out until its callback, with n squares placed.
    auto framesFor = [&](int n, std::vector<std::pair<int, int>>* greyOrder) {
        GameManager::Instance->RestGameBlock(false, nullptr);
        std::vector<Engine::Ref<BlockUI>> squares;
        for (int k = 0; k < n; ++k) squares.emplace_back(&FillCell(7 - k / 8, k % 8)); // bottom rows first
        bool done = false;
        Ops().AllBlockGray([&] { done = true; });
        int frames = 0;
        while (!done && frames < 1000) {
            world.Frames(1);
            ++frames;
            if (greyOrder)
                for (int i = 0; i < 8; ++i)
                    for (int j = 0; j < 8; ++j) {
                        BlockUI* s = BlockMgr::BlockIcon[i][j].Get();
                        std::pair<int, int> cell{i, j};
                        if (s && SpriteOf(*s) == "sm0" &&
                            std::find(greyOrder->begin(), greyOrder->end(), cell) == greyOrder->end())
                            greyOrder->push_back(cell);
                    }
        }
        return frames;
    };
    std::vector<std::pair<int, int>> order;
    int none = framesFor(0, nullptr);
    int twenty = framesFor(20, &order);
    EXPECT_NEAR(none, 120, 1) << "2 s at 60 frames a second";
    // A 0.02 s wait lasts two frames at 1/60 s.
    EXPECT_EQ(twenty - none, 20 * 2);
    ASSERT_EQ(order.size(), 20u);
    EXPECT_EQ(order.front(), (std::pair<int, int>{5, 0})) << "row-major: the top row of squares first";
    EXPECT_EQ(order.back(), (std::pair<int, int>{7, 7}));
}

// Five taps from no items used to give two turn and two remove items for good: every refused
// drop (a plain tap counted as one) offered the item again, and a second press of the item's
// button disarmed it and kept it.
TEST_F(EndOfRun, TheFreeItemIsOfferedOnceForASetAndIsLentUntilUsed) {
    struct Case {
        int id;
        const char* button;
    };
    for (Case c : {Case{1, "BtnUseDesItem"}, Case{2, "BtnUseRotateItem"}}) {
        SCOPED_TRACE(c.id);
        GameManager::Instance->PlayGame();
        world.Advance(1.f);
        ItemData& live = GameData::Instance().GetItem(c.id);
        live.SetNum(0);
        FillAllBut({{0, 0}, {1, 0}, {4, 4}, {5, 4}, {7, 7}});
        Offer(Left(), BlockConfig::O_Block1());
        UIDrag& stuck = Offer(Mid(), BlockConfig::O_Block5());
        Offer(Right(), BlockConfig::O_Block0());
        Ops().EndAllGames();

        UiUseItemTips* dialog = ShownUseItemTips();
        ASSERT_NE(dialog, nullptr);
        dialog->item = ItemData(c.id, GameConfig::UseItemNum);
        world.Advance(0.5f);
        Tap(finger, dialog->gameObject(), "BtnRevive");
        world.Advance(0.5f);
        EXPECT_EQ(live.Num(), 1) << "counted while armed";
        EXPECT_TRUE(c.id == 1 ? Ops().m_RemovepPeview->isUseDesItem : GameConfig::isCanRotate);

        Engine::GameObject& hud = UIRoot::Ins->uiPlaying->gameObject();
        Engine::GameObject* button = hud.FindDeep(c.button);
        ASSERT_NE(button, nullptr);
        button->GetComponent<Engine::Button>()->onClick().Invoke();
        EXPECT_EQ(live.Num(), 0) << "disarmed unused, the item goes back";
        EXPECT_FALSE(Ops().m_RemovepPeview->isUseDesItem);
        EXPECT_FALSE(GameConfig::isCanRotate);

        // A plain tap and a refused drop of the stuck piece: no second offer for this set.
        world.Advance(1.f);
        finger.Down(OnCanvas(stuck.transform()));
        finger.Up(OnCanvas(stuck.transform()));
        finger.Drag(OnCanvas(stuck.transform()), CellOnCanvas(3, 3));
        world.Advance(0.5f);
        EXPECT_EQ(ShownUseItemTips(), nullptr);
        EXPECT_TRUE(GameConfig::isPlayGame);
        EXPECT_EQ(live.Num(), 0);
    }
}
