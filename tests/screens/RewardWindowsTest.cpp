// The reward windows in the main scene: opened from the home screen and the HUD, pressed as a
// player would, with the calendar under the test's control.
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/listview/ListView.h"
#include "engine/listview/ListViewItem.h"
#include "engine/platform/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "model/SavedRun.h"
#include "progress/GameData.h"
#include "progress/PRADWithdraw.h"
#include "progress/ResidentUi.h"
#include "progress/TaskItem.h"
#include "progress/UISignIn.h"
#include "progress/UiDiamondChange.h"
#include "progress/UiRBOpenTips.h"
#include "progress/UiTask.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiPlaying.h"
#include "screens/UiReceiveTips.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace Block;

namespace {

// The calendar stands at 17 March 2024, 10:00, from before the scene is made.
struct CalendarAt {
    // The same object is handed to Engine::Clock, so a test that advances it here moves the time
    // the game reads.
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    CalendarAt() {
        clock->SetLocal(2024, 3, 17, 10);
        Engine::Clock::SetCurrent(clock);
        GameData::Destroy(); // fresh player data, made on this calendar
    }
    // Runs after the destructor of the world, which is declared later in the fixture, so the scene
    // is gone before its clock is taken away.
    ~CalendarAt() { Engine::Clock::SetCurrent(nullptr); }
};

class RewardWindows : public ::testing::Test {
protected:
    // These flags are static and outlive the scene. A test that ends during a run, or while the
    // red packet gate is closed, would otherwise hand its state to the next one.
    void TearDown() override {
        GameConfig::isPlayGame = false;
        GameConfig::isCanRotate = false;
        GameConfig::isOpenRBTips = false;
    }

    UIRoot& Root() { return *UIRoot::Ins; }
    GameData& Data() { return GameData::Instance(); }
    UiGameHome& Home() { return *Root().uiGameHome; }
    NoxUtils::UIManager& Windows() { return *NoxUtils::UIManager::Instance; }
    GameLevelConfig& Run() { return GameManager::Instance->levelConfig; }

    // The shown window of type T, or null.
    template <class T>
    T* Shown() {
        // The manager is asked first, so a window object that exists but is not open counts as not
        // shown.
        return Windows().IsWindowOpen<T>() ? Windows().gameObject().GetComponentInChildren<T>(false)
                                           : nullptr;
    }

    // Calls the button's listeners directly, with no pointer event, so anything drawn over the
    // button does not matter. A failed ASSERT leaves only this helper; the calling test goes on
    // with its next line.
    void Press(Engine::GameObject& root, const std::string& name) {
        Engine::GameObject* button = root.FindDeep(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        button->GetComponent<Engine::Button>()->onClick().Invoke();
    }

    // Empty when no tip is on screen, so comparing the result with "" checks that a press showed
    // none.
    std::string Tip() {
        UiGameStateTips* tip = Root().uiGameStateTips.Get();
        return tip && tip->IsShowing() ? tip->ShownText() : std::string();
    }
    static std::string Word(const char* key) { return ConfigManager::Instance().GetKey(key); }

    void StartRun() {
        Press(Home().gameObject(), "BtnPlayGame");
        world.Advance(1.f);
    }

    // Must stay declared before the world: members are built in order, and the scene has to find
    // this clock and the fresh player data already in place.
    CalendarAt calendar;
    TestSupport::GameWorld world;
};

TEST_F(RewardWindows, TheCheckInButtonOpensTheSignIn) {
    // A second way in: this button and BtnSign open the same window. Opening it neither hides the
    // home screen nor starts a run.
    Press(Home().gameObject(), "btnPunchTheClock");
    world.Advance(0.5f);
    ASSERT_NE(Shown<UISignIn>(), nullptr);
    EXPECT_TRUE(Home().gameObject().activeSelf());
    EXPECT_FALSE(GameConfig::isPlayGame);
}

TEST_F(RewardWindows, TheSignInTakesOneDayADayAndTheHomeDotFollows) {
    EXPECT_TRUE(Home().signTips->activeSelf()) << "a fresh player can take day 1";
    Press(Home().gameObject(), "BtnSign");
    world.Advance(0.5f);
    UISignIn* sign = Shown<UISignIn>();
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(sign->go.size(), 7u);

    // Day buttons are named by a zero-based index, so "1" is day 2. It is refused while day 1 is
    // still open, and no reward dialog appears.
    Press(sign->gameObject(), "1");
    EXPECT_EQ(Tip(), Word("day_insufficient"));
    EXPECT_EQ(Shown<UiReceiveTips>(), nullptr);

    Press(sign->gameObject(), "0");
    // No frame passes between the press and this lookup: the dialog opens within the click itself,
    // and the day is marked as taken before the dialog grants anything.
    UiReceiveTips* reward = Shown<UiReceiveTips>();
    ASSERT_NE(reward, nullptr) << "the day's reward is handed out by the reward dialog";
    ASSERT_TRUE(reward->my_itemData.has_value());
    EXPECT_EQ(reward->my_itemData->size(), 1u);
    EXPECT_FALSE(Home().signTips->activeSelf()) << "nothing more to take today";
    EXPECT_TRUE(sign->listSign[0].mask->activeSelf());
    EXPECT_FALSE(sign->listSign[1].mask->activeSelf());
    world.Advance(2.5f); // the dialog grants once and closes

    Press(sign->gameObject(), "0");
    EXPECT_EQ(Tip(), Word("receive_already"));
    Press(sign->gameObject(), "1");
    EXPECT_EQ(Tip(), Word("day_insufficient")) << "day 2 waits for tomorrow";
    // One day counted after four presses: the three refused ones moved neither the day index nor
    // the item count.
    EXPECT_EQ(Data().RewardIndex(), 1);
    EXPECT_EQ(Data().removeItem.Num(), 2);

    // Tomorrow, the home screen shows its dot again when it next shows.
    calendar.clock->Advance(86400);
    // A day of 86400 seconds takes the clock to 18 March, 10:00. The dot is worked out when the
    // home screen is enabled, hence the switch off and on; the open sign-in window is refreshed by
    // hand below.
    Home().gameObject().SetActive(false);
    Home().gameObject().SetActive(true);
    EXPECT_TRUE(Home().signTips->activeSelf());
    sign->refreshSignUI();
    // The picture tells the days apart: index 1 can be taken now, while index 2 still waits for
    // its turn.
    EXPECT_EQ(sign->listSign[1].myObj->GetComponent<Engine::Image>()->sprite()->name, "yxz");
    EXPECT_EQ(sign->listSign[2].myObj->GetComponent<Engine::Image>()->sprite()->name, "wxz");
}

TEST_F(RewardWindows, TheSeventhDayPaysAllThreeItems) {
    // Six days are taken and the last one is dated 16 March, the day before the fixture's date, so
    // the seventh is due. Both values are set before the window opens and reads them.
    Data().SetRewardIndex(6);
    Engine::PlayerPrefs::SetInt("SignRewardDate", 20240316);
    Press(Home().gameObject(), "BtnSign");
    UISignIn* sign = Shown<UISignIn>();
    ASSERT_NE(sign, nullptr);
    Press(sign->gameObject(), "6");
    UiReceiveTips* reward = Shown<UiReceiveTips>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->my_itemData.has_value());
    ASSERT_EQ(reward->my_itemData->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Ids run from 1 while the list runs from 0: entries 0, 1 and 2 carry ids 1, 2 and 3, two
        // pieces of each.
        EXPECT_EQ((*reward->my_itemData)[i].id, i + 1);
        EXPECT_EQ((*reward->my_itemData)[i].num, 2);
    }
    for (const SignItem& item : sign->listSign)
        EXPECT_TRUE(item.mask->activeSelf()) << "the whole cycle is taken";
}

TEST_F(RewardWindows, TaskRowsTakeTheirRewardsOnceAndTaskFourAdvancesByPresses) {
    EXPECT_TRUE(Home().taskTips->activeSelf()) << "today's login is waiting for its reward";
    Press(Home().gameObject(), "BtnTask");
    world.Frames(2); // the list fills on the window's first frame
    UiTask* window = Shown<UiTask>();
    ASSERT_NE(window, nullptr);
    Engine::ListView& list = *window->mListView;
    ASSERT_EQ(list.ShownItemCount(), 5);
    EXPECT_EQ(window->OmGetItemByIndex(list, 5), nullptr) << "the count is one past the last task";
    EXPECT_EQ(window->OmGetItemByIndex(list, -1), nullptr);

    // Looks the row up anew at each use, so no reference is kept across a refresh of the list.
    auto row = [&](int index) -> TaskItem& {
        Engine::ListViewItem* shown = list.GetShownItemByItemIndex(index);
        EXPECT_NE(shown, nullptr) << index;
        return *shown->GetComponent<TaskItem>();
    };
    // Reads the task back from the stored JSON and not from the live list, which shows that a
    // press reached the store. Both use the same index.
    auto stored = [&](int index) {
        Engine::PlayerPrefs::Save();
        return nlohmann::json::parse(Engine::PlayerPrefs::GetString("TaskData"))[index];
    };

    EXPECT_EQ(row(3).taskDesTxt->text(), NoxUtils::I18n::Format(Word("task_des3"), 1000));
    Press(row(2).gameObject(), "BtnReceive");
    EXPECT_EQ(Tip(), Word("task_not_finish"));
    EXPECT_EQ(stored(2)["rewardState"], 0);

    // Below its target, this row's button adds one to the task's value in place of paying. Ten
    // presses take it from 0 to 10, and only the eleventh, further down, collects the reward.
    for (int i = 1; i <= 10; ++i) {
        Press(row(4).gameObject(), "BtnReceive");
        EXPECT_EQ(Data().taskList[4].taskValue, i);
        EXPECT_EQ(stored(4)["taskValue"], i) << "each press is saved";
    }
    EXPECT_EQ(row(4).taskValueTxt->text(), "10/10");
    EXPECT_EQ(row(4).taskDesTxt->text(), NoxUtils::I18n::Format(Word("task_des4"), " (10/10)"));
    // Reaching the target pays nothing by itself; the reward stays open until it is pressed for.
    EXPECT_EQ(Data().taskList[4].rewardState, 0);
    Press(row(4).gameObject(), "BtnReceive");
    EXPECT_EQ(Tip(), Word("receive_succeed"));
    EXPECT_EQ(stored(4)["rewardState"], 1);
    EXPECT_FALSE(row(4).btnReceive->gameObject().activeSelf());
    EXPECT_TRUE(row(4).taskAlreadyTxt->gameObject().activeSelf());

    // The sum covers all three kinds of item, so a grant of any one of them would show in the
    // comparison at the end.
    const int itemsBefore = Data().removeItem.Num() + Data().rotateItem.Num() + Data().resetItem.Num();
    Press(row(0).gameObject(), "BtnReceive");
    EXPECT_EQ(Data().taskList[0].rewardState, 1);
    EXPECT_FALSE(Home().taskTips->activeSelf()) << "no reward is waiting any more";
    // A second press that reaches the window (the button is hidden) changes nothing.
    window->ReceiveTaskReward(Data().taskList[0], 0);
    EXPECT_EQ(Data().taskList[0].rewardState, 1);
    EXPECT_EQ(Data().removeItem.Num() + Data().rotateItem.Num() + Data().resetItem.Num(), itemsBefore)
        << "the +100 label grants nothing";
}

TEST_F(RewardWindows, TheExchangeTakesItsStepsInOrderAndSpendsEveryDiamond) {
    // Named with an underscore because a local type called Press would hide the fixture's method,
    // which the loop below calls.
    struct Press_ {
        int step;
        const char* tip; // the tip it shows, or null for an exchange
    };
    struct Case {
        float diamonds;
        std::vector<Press_> presses;
        int balance;
        float left;
    };
    // With 100 diamonds, step 1 is refused because step 0 comes first; step 0 then takes all 100
    // and pays 300. With 60, step 0 is refused and the 60 stay. With 1000, step 0 still pays 300
    // but takes the whole 1000, so step 1 finds nothing left to spend.
    const Case cases[] = {
        {100, {{1, "exchange_in_order"}, {0, nullptr}}, 300, 0},
        {60, {{0, "exchange_gems_short"}}, 0, 60},
        {1000, {{0, nullptr}, {1, "exchange_gems_short"}}, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // The cases share one set of player data, so the balance and the six step states go back
        // to zero before each.
        Data().SetDiamondChangeRBNum(0);
        for (int i = 0; i < 6; ++i) Data().SetDiamondChangeStateArray(i, 0);
        Data().SetDiamondNum(c.diamonds);
        world.Advance(2.5f); // earlier tips end
        Press(Home().gameObject(), "BtnDiamonds");
        UiDiamondChange* exchange = Shown<UiDiamondChange>();
        ASSERT_NE(exchange, nullptr);
        for (const Press_& p : c.presses) {
            Press(*exchange->changeItem[p.step], "BtnChange");
            EXPECT_EQ(Tip(), p.tip ? Word(p.tip) : "") << "step " << p.step;
            // Lets this tip end, so the next press is judged by its own tip alone.
            world.Advance(2.5f);
        }
        EXPECT_EQ(Data().DiamondChangeRBNum(), c.balance);
        EXPECT_EQ(Data().DiamondNum(), c.left);
        EXPECT_EQ(exchange->changeItem[0]->Find("Mask")->activeSelf(), c.balance > 0);
        // The bar is full at 1000: a balance of 300 fills 0.3 of it.
        EXPECT_FLOAT_EQ(exchange->rbSlider->fillAmount(), c.balance / 1000.f);
        EXPECT_EQ(exchange->myDiamondChangeNum->text(), std::to_string(c.balance) + "/1000");
        Press(exchange->gameObject(), "BtnClose");
        world.Advance(0.5f);
    }
    // An exchanged step pressed again changes nothing.
    Data().SetDiamondNum(500);
    // Step 0 is still marked as exchanged from the last case. The 500 diamonds would be enough for
    // it, so only that mark can stop the press.
    Press(Home().gameObject(), "BtnDiamonds");
    Press(*Shown<UiDiamondChange>()->changeItem[0], "BtnChange");
    EXPECT_EQ(Data().DiamondNum(), 500);
    EXPECT_EQ(Data().DiamondChangeRBNum(), 300);
}

TEST_F(RewardWindows, TheResidentHintTellsWhatAnExchangeWouldPay) {
    ResidentUi& bar = *Root().uiResidentUi;
    Data().SetDiamondNum(300);
    // Longer than the one-second fade, so the hint is fully visible when it is checked.
    world.Advance(1.1f);
    EXPECT_EQ(bar.diamondsChangeTipsTxt->text(),
              NoxUtils::I18n::Format(Word("diamond_change_tips01"), 300.f));
    auto alpha = [&] { return bar.diamondsChangeTips->GetComponent<Engine::CanvasGroup>()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    Data().SetDiamondNum(0);
    world.Advance(0.5f);
    EXPECT_GT(alpha(), 0.f) << "it fades over a second";
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

TEST_F(RewardWindows, TheWithdrawalButtonsMoveTheRunsRedPacketCounters) {
    struct Case {
        int rb, add;
        const char* button;
        int rbAfter, addAfter;
    };
    StartRun();
    // At 10/0, closing empties the full bar and puts one packet aside (0/1), while the ad button
    // uses it up (0/0). At 3/2, the ad button takes a packet from those put aside and leaves the
    // bar alone (3/1). At 9/0 there is neither, so closing changes nothing.
    for (Case c : {Case{10, 0, "BtnClose", 0, 1}, Case{10, 0, "BtnPlayAD", 0, 0},
                   Case{3, 2, "BtnPlayAD", 3, 1}, Case{9, 0, "BtnClose", 9, 0}}) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.rb) + "/" + std::to_string(c.add));
        GameConfig::isOpenRBTips = true; // the bar's own chain stays closed while the counters are set
        Run().SetRBNum(c.rb);
        Run().SetAddRBNum(c.add);
        world.Advance(1.2f);
        // Opened directly and not through the HUD, whose target opens nothing at 9/0.
        PRADWithdraw* withdraw = Windows().GetWindow<PRADWithdraw>(true);
        ASSERT_NE(withdraw, nullptr);
        withdraw->Open();
        world.Advance(0.95f);
        EXPECT_FALSE(withdraw->trsGoBottom->activeSelf()) << "no buttons in the first second";
        world.Advance(0.1f);
        ASSERT_TRUE(withdraw->trsGoBottom->activeSelf());
        Press(withdraw->gameObject(), c.button);
        EXPECT_EQ(Run().RBNum(), c.rbAfter);
        EXPECT_EQ(Run().AddRBNum(), c.addAfter);
        // The kept run has them at once: a kill before the next placement loses nothing.
        auto kept = SavedRun::FromJson(Engine::PlayerPrefs::GetString(RunSave::kKey));
        ASSERT_TRUE(kept);
        // The kept run is compared only when the press changed a counter; at 9/0 nothing changes,
        // so no new save is expected.
        if (c.rbAfter != c.rb || c.addAfter != c.add) {
            EXPECT_EQ(kept->rBNum, c.rbAfter);
            EXPECT_EQ(kept->addRBNum, c.addAfter);
        }
        // Set to true before the window opened, so the press itself must have released it.
        EXPECT_FALSE(GameConfig::isOpenRBTips);
        world.Advance(0.5f);
        EXPECT_FALSE(withdraw->gameObject().activeSelf()) << "it closed";
    }
}

TEST_F(RewardWindows, AFullBarPlaysTheRedPacketAndOpensTheWithdrawalOncePerRun) {
    StartRun();
    UiPlaying& hud = *Root().uiPlaying;
    // One short of full and with nothing put aside, so the target has no packet to open.
    Run().SetRBNum(9);
    world.Advance(1.2f);
    hud.OnClickTargetRB();
    EXPECT_EQ(Shown<PRADWithdraw>(), nullptr) << "nothing to open at 9";

    // The tenth starts the chain with no click: the red packet window plays first, and the
    // withdrawal window follows after a pause.
    Run().SetRBNum(10);
    world.Advance(1.05f);
    UiRBOpenTips* tips = Shown<UiRBOpenTips>();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->trans.size(), 4u);
    world.Advance(1.2f); // banner, title, the four coins
    // Final places of the four coins, 121 apart: -310, -189, -68, 53.
    const float xs[4] = {-310, -189, -68, 53};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(tips->trans[i]->localPosition().x, xs[i], 0.01f) << i;
    EXPECT_EQ(Shown<PRADWithdraw>(), nullptr) << "a second's pause first";
    world.Advance(1.f);
    PRADWithdraw* withdraw = Shown<PRADWithdraw>();
    ASSERT_NE(withdraw, nullptr);
    // The withdrawal's buttons stay hidden for its first second, and Press fails on a hidden
    // button.
    world.Advance(1.1f);
    Press(withdraw->gameObject(), "BtnClose");
    EXPECT_EQ(Run().AddRBNum(), 1);
    world.Advance(0.5f);

    // Closing emptied the bar, so only the packet put aside can open the window now. The same
    // click did nothing at 9 with none aside.
    hud.OnClickTargetRB();
    EXPECT_NE(Shown<PRADWithdraw>(), nullptr) << "a red packet put aside opens from the target";
}

} // namespace
