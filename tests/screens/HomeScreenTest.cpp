/*
 * Drives the home screen inside a full ScreenWorld and checks what is visible, audible and scored
 * as the player moves between home and a run. Visibility is read from active flags, and runs start
 * by tapping the real play button, so the click handling is covered too. Expectations are
 * separated by advances of the test clock, because the wiggle, the dialog's closing and the flying
 * points take time. GameConfig flags and the list of recorded sounds are shared state, so a test
 * drains the sounds just before the step it wants to hear.
 */
#include "core/effects/EffectsManager.h"
#include "core/ops/OperatingMgr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "model/EventManager.h"
#include "screens/UIBackHomeTips.h"
#include "screens/UiGameHome.h"
#include "screens/UiPlaying.h"
#include "tests/core/BoardKit.h"
#include "tests/screens/ScreenWorld.h"

#include <cmath>

using namespace Block;

namespace {

class HomeScreen : public ScreenTest::ScreenWorld {
protected:
    UiGameHome& Home() { return *Root().uiGameHome; }
    UIBackHomeTips& BackHome() { return *Root().uiBackHomeTips; }
    bool HomeShown() { return Home().gameObject().activeSelf(); }
    bool BoardShown() { return Block::BoardRoot::Ins->operatingMgr->gameObject().activeSelf(); }
    bool DialogShown() { return BackHome().gameObject().activeSelf(); }

    // ASSERT_NE returns from this helper only, not from the calling test, so after a missing
    // button the caller carries on with its own expectations.
    void PlayFromHome() {
        Engine::GameObject* play = Home().gameObject().FindDeep("BtnPlayGame");
        ASSERT_NE(play, nullptr);
        Tap(*play);
        world.Advance(1.f);
    }
};

TEST_F(HomeScreen, TheGameOpensHomeAndThePlayButtonStartsARun) {
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(Root().uiPlaying->gameObject().activeSelf());
    EXPECT_FALSE(GameConfig::isPlayGame);
    // Drains the sounds of the opening, so that front() below can only be a sound of this tap or
    // later.
    TakeSounds();
    PlayFromHome();
    EXPECT_FALSE(HomeShown());
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(Root().uiPlaying->gameObject().activeSelf());
    EXPECT_TRUE(GameConfig::isPlayGame);
    auto sounds = TakeSounds();
    // Only the first and last sounds are pinned; others may play between them.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.front(), "e_click");
    EXPECT_EQ(sounds.back(), "e_click2");
}

// Every raise of a red dot used to start one more endless wiggle on the same dot, and
// hiding the dot left them all running.
TEST_F(HomeScreen, ARedDotWigglesWithOneSequenceAndStopsWhenHidden) {
    for (const std::string& key : {Event_Type::TaskRed, Event_Type::SignRed}) {
        SCOPED_TRACE(key);
        Engine::GameObject& dot = key == Event_Type::TaskRed ? *Home().taskTips : *Home().signTips;
        Engine::ParticleSystem& effect = key == Event_Type::TaskRed ? *Home().taskEffect : *Home().signEffect;
        Engine::RectTransform& t = dot.transform();
        // Three raises in a row, so that sequences would pile up here if a raise did not reuse the
        // running one.
        for (int i = 0; i < 3; ++i) EventManager::TryRedTipsEvent(key, true);
        EXPECT_TRUE(dot.activeSelf());
        EXPECT_TRUE(effect.gameObject().activeSelf());
        // 0.05 s catches the dot in its first swing. The next 3.65 s bring it to 3.7 s, inside a
        // later swing, which shows that the sequence repeats.
        world.Advance(0.05f);
        EXPECT_GT(std::abs(t.localEulerAngles().z), 1.f) << "it shakes its head";
        world.Advance(3.65f);
        EXPECT_GT(std::abs(t.localEulerAngles().z), 1.f) << "and again after the pause";

        EventManager::TryRedTipsEvent(key, false);
        EXPECT_FALSE(dot.activeSelf());
        EXPECT_FALSE(effect.gameObject().activeSelf());
        // The dot's transform is the tween id, which is how its sequence can be found. The angle
        // must be exactly 0 as well, or the dot would come back tilted.
        EXPECT_FALSE(Engine::Tweens::Manager().IsTweeningId(&t));
        EXPECT_EQ(t.localEulerAngles().z, 0.f);

        // KillById returns how many tweens it ended, so two raises that each started a sequence
        // would give 2 here.
        EventManager::TryRedTipsEvent(key, true);
        EventManager::TryRedTipsEvent(key, true);
        EXPECT_EQ(Engine::Tweens::Manager().KillById(&t), 1) << "one sequence per dot";
    }
}

TEST_F(HomeScreen, ARedDotRaisedDuringARunWigglesOnlyOnceHomeShows) {
    PlayFromHome();
    Engine::RectTransform& t = Home().taskTips->transform();
    // The raise has to be remembered while home is hidden: the wiggle is absent now, yet it must
    // start on opening home without another event.
    EventManager::TryRedTipsEvent(Event_Type::TaskRed, true);
    world.Advance(0.05f);
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweeningId(&t)) << "resting while the home screen is hidden";
    GameManager::Instance->OpenHomeUi();
    EXPECT_TRUE(Home().taskTips->activeSelf());
    world.Advance(0.05f);
    EXPECT_TRUE(Engine::Tweens::Manager().IsTweeningId(&t));
    EXPECT_GT(std::abs(t.localEulerAngles().z), 1.f);
}

TEST_F(HomeScreen, TheBackHomeDialogLeavesTheRunOrGoesBackToIt) {
    PlayFromHome();
    // Both the HUD and the dialog have a button named BtnHome, so the root passed to Press decides
    // which is meant: the HUD's opens the dialog, the dialog's leaves the run.
    Press(Root().uiPlaying->gameObject(), "BtnHome");
    ASSERT_TRUE(DialogShown());

    Press(BackHome().gameObject(), "BtnCancel");
    world.Advance(0.5f);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(HomeShown());
    EXPECT_TRUE(BoardShown());

    Press(Root().uiPlaying->gameObject(), "BtnHome");
    ASSERT_TRUE(DialogShown());
    TakeSounds();
    Press(BackHome().gameObject(), "BtnHome");
    // Checked before any time passes: home and board swap at once, while the dialog gets half a
    // second to close.
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(BoardShown());
    world.Advance(0.5f);
    EXPECT_FALSE(DialogShown());
    auto sounds = TakeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "e_click");

    PlayFromHome();
    EXPECT_TRUE(BoardShown()) << "and a new run starts from there";
    EXPECT_EQ(Run().GameScore(), 0);
}

// Going home used to leave the HUD shown and working over the home screen (its item buttons
// spent items with no board), turning mode armed, and the points of a clearing still flying
// were paid to the next run.
TEST_F(HomeScreen, GoingHomeEndsTheRunWithItsHudItemsAndPointsInFlight) {
    PlayFromHome();
    Data().rotateItem.SetNum(1);
    GameConfig::isCanRotate = true;
    std::vector<Engine::Ref<BlockBG>> row;
    // Fills the eight cells of row 0 and keeps a reference to each, as EliminateBlock is handed
    // the cells to clear.
    for (int j = 0; j < 8; ++j) {
        BoardKit::FillCell(0, j);
        row.emplace_back(BlockMgr::BlockBg[0][j]);
    }
    const int before = Run().GameScore();
    BoardRoot::Ins->operatingMgr->EliminateBlock(row, 1, {0, 0, 0});
    // Half a second is short of the payout: the points must still be on their way when the run is
    // left, or the score could not equal the earlier reading.
    world.Advance(0.5f);

    Press(Root().uiPlaying->gameObject(), "BtnHome");
    Press(BackHome().gameObject(), "BtnHome");
    EXPECT_FALSE(GameConfig::isPlayGame);
    EXPECT_FALSE(GameConfig::isCanRotate);
    EXPECT_FALSE(Root().uiPlaying->gameObject().activeSelf()) << "the HUD leaves with the board";
    // Counts active children only, because numbers resting in the pool stay there as inactive
    // objects. Each true flag adds 1.
    auto flying = [] {
        int shown = 0;
        for (auto& child : EffectsManager::I->numPool->gameObject().children()) shown += child->activeSelf();
        return shown;
    };
    EXPECT_EQ(flying(), 0) << "no number flies over the home screen";
    EXPECT_EQ(Run().GameScore(), before) << "the run left is not paid later either";

    PlayFromHome();
    // Two seconds give a late payment from the old run time to arrive before the score is read.
    world.Advance(2.f);
    EXPECT_EQ(Run().GameScore(), 0) << "the new run starts from nothing";
    // Turning mode was armed when the run was left, and that must not cost the item.
    EXPECT_EQ(Data().rotateItem.Num(), 1);
}

} // namespace
