/*
 * Checks the HUD of a run: item buttons and counts, the red-packet bar and hand, the rank text and
 * the new-best banner. Tests set item counts or a saved best, start a run, then call the HUD's
 * handlers or change the score and read the widgets back. Most widgets follow their values through
 * tweens or timers, so the clock is advanced to points just before and just after a change is due.
 * Flags in GameConfig and on the remove preview tell which item mode is armed, and the modes
 * exclude each other.
 */
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/ui/UIManager.h"
#include "model/GameUtlis.h"
#include "ranking/UI_StudentInfo.h"
#include "screens/UIBackHomeTips.h"
#include "screens/UiNewGameScoreAnim.h"
#include "screens/UiPlaying.h"
#include "screens/UiReceiveItemTips.h"
#include "tests/screens/ScreenWorld.h"
#include "widgets/UIRollNumber.h"

#include <algorithm>

using namespace Block;

namespace {

class PlayingHud : public ScreenTest::ScreenWorld {
protected:
    UiPlaying& Hud() { return *Root().uiPlaying; }
    OperatingMgr& Ops() { return *Block::BoardRoot::Ins->operatingMgr; }
    UIDrag& Preview() { return *Ops().m_RemovepPeview; }
    UiReceiveItemTips& Gift() { return *Root().uiReceiveItemTips; }
    bool BannerShown() { return NoxUtils::UIManager::Instance->IsWindowOpen<UiNewGameScoreAnim>(); }
    bool IconShown() { return Hud().rbIconSlider->gameObject().activeSelf(); }
    // The item-gift dialog's fade restarts from 0 each time it is opened.
    float GiftAlpha() { return Gift().GetComponent<Engine::CanvasGroup>()->alpha(); }
};

TEST_F(PlayingHud, ARunStartShowsTheItemCountsAndTheirAddBadges) {
    // One count of each kind: zero, positive and negative. The add badge shows at 0 and below, and
    // a negative count is printed as it is.
    Data().removeItem.SetNum(0);
    Data().rotateItem.SetNum(3);
    Data().resetItem.SetNum(-1);
    EXPECT_FALSE(Hud().gameObject().activeSelf()) << "hidden until a run starts";
    StartRun();
    ASSERT_TRUE(Hud().gameObject().activeSelf());
    EXPECT_EQ(Hud().itemDesNumText->text(), "0");
    EXPECT_EQ(Hud().itemRotateNumText->text(), "3");
    EXPECT_EQ(Hud().itemResetNumText->text(), "-1");
    EXPECT_TRUE(Hud().desItemAddTips->gameObject().activeSelf());
    EXPECT_FALSE(Hud().rotateItemAddTips->gameObject().activeSelf());
    EXPECT_TRUE(Hud().resetItemAddTips->gameObject().activeSelf());

    Data().removeItem.SetNum(4); // the item event redraws one button
    EXPECT_EQ(Hud().itemDesNumText->text(), "4");
    EXPECT_FALSE(Hud().desItemAddTips->gameObject().activeSelf());
    EXPECT_EQ(Hud().itemRotateNumText->text(), "3");
}

TEST_F(PlayingHud, TheRedPacketBarFillsAndOpensItsWindowOncePerRun) {
    StartRun();
    Engine::Slider& bar = *Hud().scoreSlider;
    Engine::Slider& icon = *Hud().rbIconSlider;

    // The full mark is 10, so 5 takes both sliders to 0.5. After 0.5 s the bar must be on its way,
    // and after 1.1 s it must have arrived.
    Hud().UpDateRBNum(5);
    EXPECT_TRUE(IconShown());
    world.Advance(0.5f);
    EXPECT_GT(bar.value(), 0.1f);
    EXPECT_LT(bar.value(), 0.5f) << "moves over 1 s";
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_FLOAT_EQ(icon.value(), 0.5f);
    EXPECT_TRUE(IconShown());
    EXPECT_FALSE(Hud().targetRBEffect->activeSelf());
    EXPECT_FALSE(GameConfig::isOpenRBTips);

    // Full: the glow shows at once; once the icon arrives it hides and the red-packet
    // moment leaves turning mode (its window is opened there).
    GameConfig::isCanRotate = true;
    Hud().UpDateRBNum(10);
    EXPECT_TRUE(Hud().targetRBEffect->activeSelf());
    EXPECT_FALSE(GameConfig::isOpenRBTips) << "only when the bar arrives";
    world.Advance(1.1f);
    EXPECT_FLOAT_EQ(bar.value(), 1.f);
    EXPECT_FALSE(IconShown());
    EXPECT_TRUE(GameConfig::isOpenRBTips);
    EXPECT_FALSE(GameConfig::isCanRotate);

    // Armed again by hand; staying true this time shows that the opening did not repeat.
    GameConfig::isCanRotate = true;
    Hud().UpDateRBNum(10);
    world.Advance(1.1f);
    EXPECT_TRUE(GameConfig::isCanRotate) << "a second full bar in the same run opens nothing";

    // Going back to zero runs through the same 1 s tween, and the icon stays hidden at an empty
    // bar as it did at a full one.
    Hud().UpDateRBNum(0);
    world.Advance(1.1f);
    EXPECT_FLOAT_EQ(bar.value(), 0.f);
    EXPECT_FLOAT_EQ(icon.value(), 0.f);
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(Hud().targetRBEffect->activeSelf());
    EXPECT_EQ(Hud().targetRBNumTxt->text(), "100");

    StartRun();
    EXPECT_FALSE(GameConfig::isOpenRBTips) << "the next run may open it again";
}

TEST_F(PlayingHud, TheNewBestBannerPlaysOnceARunAndNeverWithoutABest) {
    // Best 0 stands for no best at all, where 60 and 90 must raise no banner. With a best of 50,
    // 40 stays below, 60 brings the banner and 90 must not bring it again. Zero goes first, as a
    // saved best would still be there for the next round.
    for (int best : {0, 50}) {
        SCOPED_TRACE(best);
        if (best > 0) GameUtlis::SaveHistoryScore(best);
        StartRun();
        Run().SetGameScore(40);
        world.Advance(2.f);
        EXPECT_FALSE(BannerShown()) << "still below the best";
        Run().SetGameScore(60);
        world.Advance(2.f);
        EXPECT_EQ(Hud().scoreText->textLabel->text(), "60");
        EXPECT_EQ(BannerShown(), best > 0);
        EXPECT_EQ(Run().isPopMaxScoreTips, best > 0);
        world.Advance(8.f);
        // Fatal, because a banner still on show would make the last check say nothing about a
        // second one.
        ASSERT_FALSE(BannerShown()) << "the banner has gone";
        Run().SetGameScore(90);
        world.Advance(2.f);
        EXPECT_FALSE(BannerShown()) << "once per run";
    }
}

TEST_F(PlayingHud, AnEmptyRenewOpensTheGiftOnceAnEmptyTurnEveryTime) {
    Data().resetItem.SetNum(0);
    Data().rotateItem.SetNum(0);
    StartRun();

    Hud().BlockRest();
    ASSERT_TRUE(Gift().gameObject().activeSelf());
    world.Advance(1.f);
    // Fully faded in first, so that the alpha works as a detector: it stays at 1 if the dialog is
    // left alone and falls to near 0 if it is opened again.
    ASSERT_FLOAT_EQ(GiftAlpha(), 1.f);
    Hud().BlockRest();
    EXPECT_FLOAT_EQ(GiftAlpha(), 1.f) << "renew leaves a showing dialog alone";
    EXPECT_EQ(Gift().m_item, &Data().resetItem);

    Hud().BlockRotate();
    EXPECT_LT(GiftAlpha(), 0.1f) << "turn opens it again";
    EXPECT_EQ(Gift().m_item, &Data().rotateItem);
    world.Advance(1.f);
    // The item is the same as before, so m_item could not reveal this reopening; only the
    // restarted fade does.
    Hud().BlockRotate();
    EXPECT_LT(GiftAlpha(), 0.1f);
    EXPECT_FALSE(GameConfig::isCanRotate);
}

TEST_F(PlayingHud, TurnTogglesTurningModeAndRemoveArmsThenDisarms) {
    Data().rotateItem.SetNum(2);
    Data().removeItem.SetNum(2);
    StartRun();
    // Turning mode needs a piece that can turn, so without one the toggles below would test
    // nothing.
    ASSERT_TRUE(Ops().isBlockRotate()) << "the seed should offer a piece that turns";

    Hud().BlockRotate();
    EXPECT_TRUE(GameConfig::isCanRotate);
    Hud().BlockRotate();
    EXPECT_FALSE(GameConfig::isCanRotate);
    // A third press leaves turning mode on, which the remove button has to end.
    Hud().BlockRotate();
    EXPECT_TRUE(GameConfig::isCanRotate);
    EXPECT_EQ(Data().rotateItem.Num(), 2) << "counted only when a turned piece is placed";

    Hud().BlockDestroy();
    EXPECT_FALSE(GameConfig::isCanRotate) << "remove first leaves turning mode";
    EXPECT_TRUE(Preview().isUseDesItem);
    Hud().BlockDestroy();
    EXPECT_FALSE(Preview().isUseDesItem);

    // The reverse order: remove is armed first, then turn takes over. Neither switch may spend an
    // item, so the count is still 2 at the end.
    Hud().BlockDestroy();
    Hud().BlockRotate();
    EXPECT_FALSE(Preview().isUseDesItem) << "turn disarms the remove item";
    EXPECT_TRUE(GameConfig::isCanRotate);
    EXPECT_EQ(Data().removeItem.Num(), 2);
}

TEST_F(PlayingHud, RenewSpendsOneItemOnThreeNewPieces) {
    Data().resetItem.SetNum(2);
    StartRun();
    // Empties the slots, so that any piece found in them afterwards was dealt by the renew item.
    Ops().DragClear();
    TakeSounds();
    Hud().BlockRest();
    EXPECT_EQ(Data().resetItem.Num(), 1);
    EXPECT_EQ(Hud().itemResetNumText->text(), "1");
    for (UIDrag* slot : {Ops().m_LeftDrag.Get(), Ops().m_MidDrag.Get(), Ops().m_RightDrag.Get()})
        EXPECT_FALSE(slot->empty()) << slot->gameObject().name();
    auto sounds = TakeSounds();
    // Searched for anywhere in the list, since other sounds may play along with it.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "e_refresh_item"), sounds.end());
}

TEST_F(PlayingHud, ItemButtonsOutsideARunOnlyClick) {
    Data().rotateItem.SetNum(2);
    Data().removeItem.SetNum(2);
    Data().resetItem.SetNum(2);
    StartRun();
    // Only the flag is cleared, which leaves the HUD on screen with its buttons still there to
    // press.
    GameConfig::isPlayGame = false; // the run has ended
    TakeSounds();
    for (const char* button : {"BtnUseRotateItem", "BtnUseDesItem", "BtnUseResetItem", "BtnHome"}) {
        Press(Hud().gameObject(), button);
        // The whole list is compared, so an extra sound from an item taking effect would fail too.
        // Taking the sounds also empties the list for the next button.
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"e_click"}) << button;
    }
    EXPECT_FALSE(GameConfig::isCanRotate);
    EXPECT_FALSE(Preview().isUseDesItem);
    EXPECT_EQ(Data().resetItem.Num(), 2);
    EXPECT_FALSE(Root().uiBackHomeTips->gameObject().activeSelf());
}

TEST_F(PlayingHud, TheHandPointsAtAWaitingRedPacketAfterFiveQuietSeconds) {
    StartRun();
    Run().SetAddRBNum(1);
    ASSERT_TRUE(Hud().rBRedTipsObj->activeSelf());
    EXPECT_EQ(Hud().addRBNumTxt->text(), "1");
    // Stops at 4.9 s and then at 5.1 s, on either side of the five seconds.
    world.Advance(4.9f);
    EXPECT_FALSE(Hud().handObj->activeSelf());
    world.Advance(0.2f);
    EXPECT_TRUE(Hud().handObj->activeSelf());

    // A touch hides it and starts the wait again.
    Engine::Input::QueuePointer(Engine::PointerAction::Down, {0, -200});
    world.Frames(1);
    Engine::Input::QueuePointer(Engine::PointerAction::Up, {0, -200});
    world.Frames(1);
    EXPECT_FALSE(Hud().handObj->activeSelf());
    // Measured from the touch; a wait that was not restarted would have ended earlier.
    world.Advance(5.1f);
    EXPECT_TRUE(Hud().handObj->activeSelf());

    // With no packet waiting, the hand must go at once with the dot, without another touch.
    Run().SetAddRBNum(0);
    EXPECT_FALSE(Hud().rBRedTipsObj->activeSelf());
    EXPECT_FALSE(Hud().handObj->activeSelf());
}

// Without a known province the HUD read "#0".
TEST_F(PlayingHud, AnUnknownProvinceRankReadsAsUnknown) {
    StartRun();
    // A missing UI_StudentInfo counts as rank 0, the same as a province that is not known. If a
    // rank were known, the text below would rightly differ.
    ASSERT_EQ(UI_StudentInfo::I ? UI_StudentInfo::I->GetRankNum() : 0, 0) << "no location key in the tests";
    EXPECT_EQ(Hud().rankText->text(), ConfigManager::Instance().GetKey("rank_num_tips11"));
    EXPECT_EQ(Hud().rankText->text().find('0'), std::string::npos);
}

// The banner used to wait until the rolling score came to rest, so a player placing a piece
// every second never saw it.
TEST_F(PlayingHud, TheNewBestBannerShowsAsTheScorePassesTheBestWhileTheScoreKeepsRising) {
    GameUtlis::SaveHistoryScore(50);
    StartRun();
    int shownAt = 0;
    // Steps of 10 every 0.1 s keep the rolling number moving throughout. 50 only equals the best,
    // so 60 is the first score to pass it. The loop ends at the first sighting, and shownAt stays
    // 0 if the banner never comes.
    for (int score = 10; score <= 120 && !shownAt; score += 10) {
        Run().SetGameScore(score);
        world.Advance(0.1f); // the next placement comes before the number rests
        if (BannerShown()) shownAt = score;
    }
    EXPECT_EQ(shownAt, 60);
}

} // namespace
