/*
 * Checks the dialogs that hand out items: the reward dialog, the gift dialog and the rescue offer.
 * Each test opens a dialog through the window system or UIRoot, taps its buttons or lets its
 * timers run, then compares the item counts with those read beforehand. A recurring rule is that
 * an offer pays once, so tests repeat a press by calling the handler directly while the dialog is
 * closing. Counts live in the GameData singleton and carry over between openings, which is why
 * differences are compared where grants matter. The rescue offer also depends on the board and the
 * three offered pieces, so those are set up first.
 */
#include "core/ops/CommonFun.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/ConfigManager.h"
#include "model/GameConfig.h"
#include "screens/UiPlaying.h"
#include "screens/UiReceiveItemTips.h"
#include "screens/UiReceiveTips.h"
#include "tests/progress/DialogKit.h"

#include <map>

using namespace Block;
using namespace BoardKit;
using namespace DialogKit;

namespace {

class ItemDialogs : public BoardTest {
protected:
    // Item ids start at 1 and the array at 0, so the count of item 3 is at index 2.
    static std::array<int, 3> Counts() {
        GameData& data = GameData::Instance();
        return {data.GetItem(1).Num(), data.GetItem(2).Num(), data.GetItem(3).Num()};
    }

    // Uses EXPECT_NE since a fatal assertion needs a function returning void. The 0.4 s spent here
    // count towards the auto-close time, so callers must include them in their timing.
    UiReceiveTips& OpenReceive(std::vector<ItemData> rewards) {
        UiReceiveTips* tips = Windows().OpenWindow<UiReceiveTips>();
        EXPECT_NE(tips, nullptr);
        tips->Open(std::move(rewards));
        world.Advance(0.4f); // opened, well before the dialog closes by itself
        return *tips;
    }

    // Unlike OpenReceive this does not advance the clock, so a caller timing the close button
    // starts from zero.
    UiUseItemTips& OpenUseItem(int num, std::function<void()> callback) {
        UiUseItemTips* tips = Windows().GetWindow<UiUseItemTips>(true);
        EXPECT_NE(tips, nullptr);
        tips->Open(num, std::move(callback));
        return *tips;
    }
};

} // namespace

TEST_F(ItemDialogs, RewardDialogShowsOneSlotPerRewardAndPlacesTheSparkle) {
    UiReceiveTips& three = OpenReceive({{1, 2}, {2, 2}, {3, 2}});
    ASSERT_EQ(three.itemUI.size(), 3u);
    for (auto& slot : three.itemUI) {
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_EQ(slot->Find("NumText")->GetComponent<Engine::Text>()->text(), "x2");
    }
    EXPECT_EQ(three.itemUI[1]->Find("Icon")->GetComponent<Engine::Image>()->sprite()->name, "ico_wy");
    // The sparkle's height depends on how many rewards are shown: 596 for three, 182 for the
    // single reward below.
    EXPECT_EQ(three.ItemSparkleBlue->localPosition(), (Vector3{0, 596, 0}));
    // Collects these rewards at their single value, so none are pending when the dialog is opened
    // again.
    three.AddNum(1);

    UiReceiveTips& one = OpenReceive({{3, 1}});
    // The dialog keeps its three slots between openings, so the two that the earlier rewards used
    // must be hidden again.
    EXPECT_TRUE(one.itemUI[0]->activeSelf());
    EXPECT_FALSE(one.itemUI[1]->activeSelf());
    EXPECT_FALSE(one.itemUI[2]->activeSelf());
    EXPECT_EQ(one.itemUI[0]->Find("Icon")->GetComponent<Engine::Image>()->sprite()->name, "ico_xz");
    EXPECT_EQ(one.ItemSparkleBlue->localPosition(), (Vector3{0, 182, 0}));
}

TEST_F(ItemDialogs, RewardDialogGrantsOnceOnEveryWayOutAndTwiceWithTheDoubleButton) {
    // One way of leaving the dialog and the factor it pays. With rewards of 2, 1 and 3, the double
    // button must add 4, 2 and 6, the others 2, 1 and 3.
    struct Case {
        const char* way; // a button to press, or "" to leave the dialog alone
        int multiple;
    };
    for (Case c : {Case{"BtnDoubleReceive", 2}, Case{"BtnReceive", 1}, Case{"Mask", 1}, Case{"", 1}}) {
        // Read anew for each case, because the grants of the earlier cases stay in the counts.
        std::array<int, 3> before = Counts();
        UiReceiveTips& tips = OpenReceive({{1, 2}, {2, 1}, {3, 3}});
        if (*c.way) Tap(finger, tips.gameObject(), c.way);
        // Waits past the auto-close time even after a button press, so a timer that paid a second
        // time would show in the differences.
        world.Advance(UiReceiveTips::kAutoCloseTime + 0.5f);
        std::array<int, 3> after = Counts();
        EXPECT_EQ(after[0] - before[0], 2 * c.multiple) << c.way;
        EXPECT_EQ(after[1] - before[1], 1 * c.multiple) << c.way;
        EXPECT_EQ(after[2] - before[2], 3 * c.multiple) << c.way;
        EXPECT_FALSE(tips.gameObject().activeSelf()) << c.way << ": closed";
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(ItemData::NumKey(1), 0), after[0]) << "stored";

        // The rewards are gone: another grant press pays nothing.
        tips.AddNum(2);
        EXPECT_EQ(Counts(), after) << c.way;
    }
}

TEST_F(ItemDialogs, RewardDialogReopenedSoonKeepsItsOwnTwoSeconds) {
    // Leaving aside any time the tap takes, the first opening is at 0 s and the second at 1 s.
    // OpenReceive's own 0.4 s and the 1.2 s below lead to 2.6 s, past the first limit of 2 s but
    // before the second's at 3 s. The last second passes that too.
    UiReceiveTips& first = OpenReceive({{1, 1}});
    Tap(finger, first.gameObject(), "BtnReceive");
    world.Advance(0.6f);
    UiReceiveTips& again = OpenReceive({{2, 1}}); // 1 s after the first opening
    world.Advance(1.2f);                          // past the first opening's 2 s
    EXPECT_TRUE(again.gameObject().activeSelf()) << "the earlier timer does not close the new rewards";
    // The rewards must still be pending as well; a stale timer could have paid them while the
    // window stayed up.
    EXPECT_TRUE(again.my_itemData.has_value());
    world.Advance(1.f);
    EXPECT_FALSE(again.gameObject().activeSelf());
}

TEST_F(ItemDialogs, GiftDialogAddsTwoOfTheItemOncePerOffer) {
    // A reference to the live item, so Num() reads the current count after each step.
    ItemData& renew = GameData::Instance().GetItem(3);
    const int before = renew.Num();
    UiReceiveItemTips& gift = *UIRoot::Ins->uiReceiveItemTips;
    gift.ShowAddItemTips(renew);
    world.Advance(0.5f);
    EXPECT_EQ(DialogKit::TextOf(gift.itemNumText), "x2");
    EXPECT_EQ(gift.itemIcon->sprite()->name, "ico_xz");

    Tap(finger, gift.gameObject(), "BtnRevive");
    // Called directly so that the repeat reaches the handler whatever the closing dialog does with
    // taps.
    gift.ItemAdd(); // a second press while it closes
    EXPECT_EQ(renew.Num(), before + GameConfig::WatchADItemNum);
    // The stored key is the item id followed by "ItemNum", written out here so that a change of
    // the key format, which would lose saved counts, fails the test.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("3ItemNum", 0), renew.Num()) << "stored";
    world.Advance(0.5f);
    EXPECT_FALSE(gift.gameObject().activeSelf());

    ItemData& remove = GameData::Instance().GetItem(1);
    const int removeBefore = remove.Num();
    gift.ShowAddItemTips(remove);
    world.Advance(0.5f);
    Tap(finger, gift.gameObject(), "BtnClose");
    EXPECT_EQ(remove.Num(), removeBefore) << "closing grants nothing";
}

TEST_F(ItemDialogs, RescueDialogNeverOffersTheTurnWithoutATurnablePiece) {
    // Only isolated cells are free: no piece's rectangle fits in any direction.
    FillAllBut({{0, 0}, {0, 3}, {2, 6}, {3, 3}, {5, 0}, {6, 5}});
    Offer(Left(), BlockConfig::O_Block5());
    Offer(Mid(), BlockConfig::O_Block1());
    Offer(Right(), BlockConfig::O_Block7());
    ASSERT_FALSE(Ops().GetIsAnyRotate());
    // Indexing a missing id yields 0, so an item that was never offered reads as zero.
    std::map<int, int> offered;
    constexpr int kOpens = 300;
    for (int k = 0; k < kOpens; ++k) ++offered[OpenUseItem(0, nullptr).item.id];
    EXPECT_EQ(offered[2], 0);
    // 300 opens should give item 1 about 200 times, and 160 to 240 is accepted. The standard
    // deviation is about 8, so the margin is nearly five of them and chance alone hardly fails the
    // test.
    EXPECT_NEAR(offered[1], kOpens * 2 / 3, 40) << "item 1 takes the turn item's third";
    EXPECT_EQ(offered[1] + offered[3], kOpens);

    // With room for a bar the turn item comes up too.
    FillAllBut({{4, 2}, {4, 3}});
    ASSERT_TRUE(Ops().GetIsAnyRotate());
    offered.clear();
    // At a chance of one third per open, 60 opens without the turn item would happen less than
    // once in a billion runs.
    for (int k = 0; k < 60; ++k) ++offered[OpenUseItem(0, nullptr).item.id];
    EXPECT_GT(offered[2], 0);
}

TEST_F(ItemDialogs, RescueDialogShowsItsOfferAndDecliningRunsTheCallbackOnce) {
    int declined = 0;
    UiUseItemTips& tips = OpenUseItem(2, [&] { ++declined; });
    EXPECT_EQ(TextOf(tips.itemNumText), "x1");
    EXPECT_EQ(TextOf(tips.useTipsTxt),
              ConfigManager::Instance().GetKey("give_use_tips0" + std::to_string(tips.item.id)));
    EXPECT_FALSE(tips.btnClose->gameObject().activeSelf()) << "no way out in the first seconds";
    // Stops 0.2 s short of the limit, then the next advance goes 0.1 s past it, which pins the
    // button's appearance to that window.
    world.Advance(GameConfig::showCloseTime - 0.2f);
    EXPECT_FALSE(tips.btnClose->gameObject().activeSelf());
    world.Advance(0.3f);
    ASSERT_TRUE(tips.btnClose->gameObject().activeSelf());

    std::array<int, 3> before = Counts();
    Tap(finger, tips.gameObject(), "BtnClose");
    EXPECT_EQ(declined, 1);
    tips.OnBtnClick(*tips.btnClose); // a second press before it has gone
    // Accepting after declining must do nothing either: the first answer settles the offer, so the
    // counts stay as they were.
    tips.OnBtnClick(tips.gameObject().FindDeep("BtnRevive")->transform());
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(Counts(), before) << "declining grants nothing";
    world.Advance(0.5f);
    EXPECT_EQ(ShownUseItemTips(), nullptr);
}

TEST_F(ItemDialogs, AcceptingTheRenewItemGrantsAndUsesItAtOnce) {
    ScreenOf(UIRoot::Ins->uiPlaying, "UiPlaying");
    // A free 3 × 3 corner; the long pieces fit there in no direction.
    FillAllBut({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});
    Offer(Left(), BlockConfig::O_Block4());
    Offer(Mid(), BlockConfig::O_Block3());
    Offer(Right(), BlockConfig::O_Block11());
    const int renewBefore = GameData::Instance().GetItem(3).Num();

    int declined = 0;
    UiUseItemTips* tips = nullptr;
    // The offer is random, so the dialog is reopened until it shows item 3. Reopening must not
    // count as declining: the callbacks of the replaced offers share the same counter, which has
    // to be 0 at the end.
    for (int k = 0; k < 200; ++k) {
        tips = &OpenUseItem(0, [&] { ++declined; });
        if (tips->item.id == 3) break;
    }
    ASSERT_EQ(tips->item.id, 3);
    world.Advance(0.5f);
    Tap(finger, tips->gameObject(), "BtnRevive");

    EXPECT_EQ(GameData::Instance().GetItem(3).Num(), renewBefore) << "one granted, one used";
    // All three slots must have been dealt again, with pieces that fit the 3 × 3 corner;
    // NoFillBoard is true for a piece with no place on the board.
    for (UIDrag* slot : {&Left(), &Mid(), &Right()}) {
        ASSERT_FALSE(slot->empty());
        EXPECT_FALSE(Block::CommonFun::NoFillBoard(slot->Blocks)) << "the new pieces fit";
    }
    // Waits until the close button would have come up, so that a late decline or a dialog left
    // open would be noticed, and the run must still be going.
    world.Advance(GameConfig::showCloseTime + 0.5f);
    EXPECT_EQ(ShownUseItemTips(), nullptr);
    EXPECT_EQ(declined, 0);
    EXPECT_TRUE(GameConfig::isPlayGame);
}
