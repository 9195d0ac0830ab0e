/*
 * Drives the player's saved progress through whole launches: a test prepares the store, starts the
 * data, changes it and starts it again to see what was kept, repaired or reset. Launch and
 * Relaunch hand out a GameData, Prefill writes the store beforehand, and File or PlayerPrefs shows
 * what reached it. The clock is set by hand, and a change of date between two starts resets the
 * task list, so the date is part of the input wherever tasks are read back. Listeners and log
 * captures are set up just before the step they watch, because a start can raise events and log
 * warnings itself.
 */
#include "progress/GameData.h"
#include "model/GameConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PlayerPrefsX.h"
#include "model/EventManager.h"
#include "tests/progress/GameDataFixture.h"

namespace {

using Block::EventManager;
using Block::GameData;
using Block::ItemData;
using Engine::PlayerPrefs;
using nlohmann::json;
using ProgressTest::LogCapture;
using ProgressTest::TaskText;

using GameDataTest = ProgressTest::GameDataTest;

// Puts the progress of all tasks into one vector in list order, so a single expectation covers the
// whole list and a stray change to another task shows up too.
std::vector<int> TaskValues(const GameData& data) {
    std::vector<int> v;
    for (const auto& t : data.taskList) v.push_back(t.taskValue);
    return v;
}

// Counts the raises of one event while alive.
struct ItemEvents {
    // Declared before the token, so the vector exists by the time the listener that fills it is
    // registered. The records are copies, so later changes to the live item do not alter what was
    // seen.
    std::vector<ItemData> seen;
    // The listener captures this, so the object has to stay where it was made: a copy would share
    // the token and remove it twice, while the listener went on writing to the first object.
    EventManager::Token token = EventManager::AddItemEvent([this](ItemData& item) { seen.push_back(item); });
    ~ItemEvents() { EventManager::RemoveItemEvent(token); }
};

// Keeps the flag of each raise in order, so a test can check how often the dot was told as well as
// what it was told.
struct TaskRedEvents {
    std::vector<bool> seen;
    EventManager::Token token = EventManager::AddRedTipsEvent(Block::Event_Type::TaskRed,
                                                              [this](bool show) { seen.push_back(show); });
    ~TaskRedEvents() { EventManager::RemoveRedTipsEvent(Block::Event_Type::TaskRed, token); }
};

TEST_F(GameDataTest, FirstLaunchStartsANewPlayer) {
    GameData& data = Launch();
    EXPECT_EQ(data.removeItem.Num(), 0);
    EXPECT_EQ(data.rotateItem.Num(), 0);
    EXPECT_EQ(data.resetItem.Num(), 0);
    EXPECT_EQ(data.RewardIndex(), 0);
    EXPECT_EQ(data.DiamondNum(), 0);
    ASSERT_EQ(data.taskList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data.taskList[i].taskId, i);
        EXPECT_EQ(data.taskList[i].refDay, 17) << i;
        EXPECT_EQ(data.taskList[i].rewardState, 0) << i;
    }
    EXPECT_EQ(TaskValues(data), (std::vector<int>{1, 0, 0, 0, 0})); // this start counts for task 0
    // Task 0 is full at 1 and its rewardState is still 0, so the very first start already leaves a
    // reward waiting.
    EXPECT_TRUE(data.GetIsTaskReward());

    auto file = File();
    EXPECT_FALSE(file.contains("1ItemNum")); // the counts start in memory only
    EXPECT_EQ(file["DiamondChangeState"], "[0,0,0,0,0,0]");
    // The text is compared whole, so the member order and the lack of spaces belong to the stored
    // format, not just the values.
    EXPECT_EQ(file["TaskData"], R"([{"taskId":0,"rewardState":0,"taskValue":1,"refDay":17},)"
                                R"({"taskId":1,"rewardState":0,"taskValue":0,"refDay":17},)"
                                R"({"taskId":2,"rewardState":0,"taskValue":0,"refDay":17},)"
                                R"({"taskId":3,"rewardState":0,"taskValue":0,"refDay":17},)"
                                R"({"taskId":4,"rewardState":0,"taskValue":0,"refDay":17}])");
}

TEST_F(GameDataTest, EveryValueReachesItsKeyInItsFormatAndIsReadBack) {
    GameData& data = Launch();
    data.SetRewardIndex(3);
    // The clock leaves the launch day before the day is stored, so 18 can come only from the clock
    // at the time of the call, not from the launch on the 17th or from the argument.
    clock->SetLocal(2024, 3, 18, 9);
    data.SetDayNum(99); // the argument is ignored: today's day is stored
    data.removeItem.SetNum(4);
    data.rotateItem.SetNum(5);
    data.resetItem.SetNum(6);
    data.SetDiamondChangeStateArray(0, 1);
    data.SetDiamondChangeStateArray(4, 1);
    data.SetDiamondChangeRBNum(350);
    // 12.5 is exact in binary, so the float survives the way into the JSON number and the plain
    // comparison with 12.5 below holds.
    data.SetDiamondNum(12.5f);
    data.taskList[4].taskValue = 7; // the task window writes the fields, then saves
    data.taskList[0].rewardState = 1;
    data.SaveTaskList();

    auto file = File();
    EXPECT_EQ(file["SignIndex"], 3);
    EXPECT_EQ(file["SignRewardDay"], 18);
    EXPECT_EQ(file["1ItemNum"], 4);
    EXPECT_EQ(file["2ItemNum"], 5);
    EXPECT_EQ(file["3ItemNum"], 6);
    EXPECT_EQ(file["DiamondChangeState"], "[1,0,0,0,1,0]");
    EXPECT_EQ(file["DiamondChangeRBNum"], 350);
    ASSERT_TRUE(file["DiamondNum"].is_number_float());
    EXPECT_EQ(file["DiamondNum"], 12.5);
    // The JSON library treats 3 and 3.0 as equal, so the comparisons above would pass for a count
    // written as a fraction. The number kind has to be checked separately.
    for (const char* key : {"SignIndex", "SignRewardDay", "1ItemNum", "DiamondChangeRBNum"})
        EXPECT_TRUE(file[key].is_number_integer()) << key;

    // The ordered variant keeps the members as they stand in the text. Plain json sorts them by
    // name, which would hide a changed order.
    auto tasks = nlohmann::ordered_json::parse(file["TaskData"].get<std::string>());
    ASSERT_TRUE(tasks.is_array());
    ASSERT_EQ(tasks.size(), 5u);
    const auto& task4 = tasks[4];
    std::vector<std::string> members;
    for (auto it = task4.begin(); it != task4.end(); ++it) {
        members.push_back(it.key());
        EXPECT_TRUE(it.value().is_number_integer()) << it.key();
    }
    EXPECT_EQ(members, (std::vector<std::string>{"taskId", "rewardState", "taskValue", "refDay"}));
    EXPECT_EQ(tasks[4]["taskValue"], 7);
    EXPECT_EQ(tasks[0]["rewardState"], 1);

    // That makes this start reset the list, so no task is compared here; the test below reads the
    // list back without a change of day.
    GameData& again = Relaunch(); // on the 18th: the tasks were last reset on the 17th
    EXPECT_EQ(again.RewardIndex(), 3);
    EXPECT_EQ(again.DayNum(), 18);
    EXPECT_EQ(again.removeItem.Num(), 4);
    EXPECT_EQ(again.rotateItem.Num(), 5);
    EXPECT_EQ(again.resetItem.Num(), 6);
    EXPECT_EQ(again.diamondChangeStateArray, (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(again.DiamondChangeRBNum(), 350);
    EXPECT_FLOAT_EQ(again.DiamondNum(), 12.5f);
}

TEST_F(GameDataTest, TheTaskListIsReadBackOnTheSameDay) {
    GameData& data = Launch();
    data.taskList[4].taskValue = 7;
    data.taskList[0].rewardState = 1;
    data.SaveTaskList();

    GameData& again = Relaunch();
    EXPECT_EQ(TaskValues(again), (std::vector<int>{1, 0, 0, 0, 7})); // task 0 is full: no second count
    EXPECT_EQ(again.taskList[0].rewardState, 1);
    // Task 0 is full but its reward is marked as taken, and task 4 is still short of its target at
    // 7, so nothing waits.
    EXPECT_FALSE(again.GetIsTaskReward());
}

TEST_F(GameDataTest, DayNumIsReadFromTheStoreEveryTime) {
    GameData& data = Launch();
    // Written past the GameData object on purpose: a day cached at launch would still give the old
    // value on the next line.
    PlayerPrefs::SetInt("SignRewardDay", 9);
    EXPECT_EQ(data.DayNum(), 9);
}

// Items and exchange steps can be won on the home screen before the first run ever starts.
TEST_F(GameDataTest, CountsStoredBeforeAnyRunSurviveARelaunch) {
    GameData& data = Launch();
    // Pins the starting point: no run has set the flag yet, so the counts below have to survive a
    // relaunch that still looks like a first game.
    ASSERT_FALSE(Engine::PlayerPrefsX::GetBool("IsFirstGame"));
    data.AddItemNum(ItemData(2, 4));
    data.AddItemNum(ItemData(3, 1));
    data.SetDiamondChangeStateArray(0, 1);

    GameData& again = Relaunch();
    // Item 1 was never added to, so it shows that keeping the other two counts does not depend on
    // all three keys being present.
    EXPECT_EQ(again.removeItem.Num(), 0); // never stored: a missing key still gives 0
    EXPECT_EQ(again.rotateItem.Num(), 4);
    EXPECT_EQ(again.resetItem.Num(), 1);
    EXPECT_EQ(again.diamondChangeStateArray, (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

// The free-item offer lends an item for one use. An app killed or closed before the run ended
// must not leave the lent item with the player; a lent item that was used is the player's.
TEST_F(GameDataTest, ALentItemLeftByARunThatNeverEndedIsTakenBackAtTheNextLaunch) {
    GameData& data = Launch();
    data.AddItemNum(ItemData(2, 3)); // the player's own
    data.LendItem(ItemData(2, 1));
    data.LendItem(ItemData(1, 1));
    data.SpendItem(1); // the lent remove item was used: it stays spent, nothing is owed
    // 3 owned and 1 lent make 4. The next launch takes the 1 back and leaves 3, while the remove
    // item went from 0 to 1 and back to 0 before the app closed.
    ASSERT_EQ(data.rotateItem.Num(), 4);

    GameData& again = Relaunch();
    EXPECT_EQ(again.rotateItem.Num(), 3);
    EXPECT_EQ(again.removeItem.Num(), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ItemData::NumKey(2)), 3);
    EXPECT_EQ(again.LentItemNum(2), 0);
    // The debt has to leave the store together with the item. If the key stayed, a later launch
    // would take one of the player's own 3.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ItemData::LentKey(2)));

    // Taken back in the run as well: nothing is left to take at the launch after.
    again.LendItem(ItemData(3, 1));
    again.TakeBackLentItem();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ItemData::LentKey(3)));
    EXPECT_EQ(Relaunch().resetItem.Num(), 0);
}

// Counts below 0 or beyond the highest kept are read as the nearest count in range, with a warning,
// and the store is repaired; additions stop at the top.
TEST_F(GameDataTest, OutOfRangeStoredCountsAreRepaired) {
    const int top = Block::GameConfig::MaxStoredCount;
    // Four of the five values are out of range and one is fine: -7 and -3.5 become 0, 2147483647
    // becomes the top, 5000 becomes 1000, and the 5 has to pass untouched.
    Prefill({{"1ItemNum", -7},
             {"2ItemNum", 2147483647},
             {"3ItemNum", 5},
             {"DiamondNum", -3.5},
             {"DiamondChangeRBNum", 5000}});
    LogCapture log;
    GameData& data = Launch();
    EXPECT_EQ(data.removeItem.Num(), 0);
    EXPECT_EQ(data.rotateItem.Num(), top);
    EXPECT_EQ(data.resetItem.Num(), 5);
    EXPECT_EQ(data.DiamondNum(), 0.f);
    EXPECT_EQ(data.DiamondChangeRBNum(), 1000);
    // One warning for each repaired value is the least expected; the exact number is left open.
    EXPECT_GE(log.Warnings(), 4);
    // The repair is checked in the store as well as in memory, so the next launch finds values
    // that are already in range.
    auto file = File();
    EXPECT_EQ(file["1ItemNum"], 0);
    EXPECT_EQ(file["2ItemNum"], top);
    EXPECT_EQ(file["DiamondNum"], 0.0);
    EXPECT_EQ(file["DiamondChangeRBNum"], 1000);

    // The count already stands at the top, so adding 1000 changes nothing, rather than running
    // past the limit that the next launch would cut back.
    data.AddItemNum(ItemData(2, 1000));
    EXPECT_EQ(data.rotateItem.Num(), top);
    // 5 - 9 would be -4, and the count stops at 0: a negative amount is held at the lower end in
    // the same way.
    data.AddItemNum(ItemData(3, -9));
    EXPECT_EQ(data.resetItem.Num(), 0);

    // 1e20 does not fit an int, so it has to be limited while it is still a floating-point number.
    // The top is turned into a float for the comparison because the diamond count is one.
    Prefill({{"DiamondNum", 1e20}});
    EXPECT_EQ(Launch().DiamondNum(), static_cast<float>(top));
}

TEST_F(GameDataTest, TheNumSetterStoresAndAnnouncesAnyRecord) {
    Launch();
    // Made after the launch, so whatever the start announces is not counted among the raises
    // below.
    ItemEvents events;
    ItemData reward(2, 0);
    // This record is not one of those GameData holds. Its id alone decides the key, so id 2 writes
    // 2ItemNum and the listener receives that id with the new count.
    reward.SetNum(9);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].ID(), 2);
    EXPECT_EQ(events.seen[0].Num(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("2ItemNum"), 9);

    ItemData fresh(1, 5); // making a record stores nothing
    EXPECT_FALSE(PlayerPrefs::HasKey("1ItemNum"));
    EXPECT_EQ(events.seen.size(), 1u);
}

TEST_F(GameDataTest, AddItemNumRaisesTheLiveRecordOfTheSameId) {
    GameData& data = Launch();
    // Set before the listener exists, so the single raise expected below belongs to the addition:
    // 1 + 4 = 5, announced once with the sum and not with the amount added.
    data.rotateItem.SetNum(1);
    ItemEvents events;
    data.AddItemNum(ItemData(2, 4));
    EXPECT_EQ(data.rotateItem.Num(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("2ItemNum"), 5);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].ID(), 2);
    EXPECT_EQ(events.seen[0].Num(), 5);

    // Ids below and above 1 to 3 have no live record. They must neither raise an event nor spill
    // into another item, so the total stays 0 + 5 + 0.
    for (int id : {-1, 0, 4}) data.AddItemNum(ItemData(id, 3));
    EXPECT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(data.removeItem.Num() + data.rotateItem.Num() + data.resetItem.Num(), 5);
}

TEST_F(GameDataTest, GetItemGivesTheLiveRecordOrAThrowAway) {
    GameData& data = Launch();
    // Addresses are compared because callers change the item through the returned reference; an
    // equal copy would lose their writes.
    EXPECT_EQ(&data.GetItem(1), &data.removeItem);
    EXPECT_EQ(&data.GetItem(2), &data.rotateItem);
    EXPECT_EQ(&data.GetItem(3), &data.resetItem);
    // The write goes to a record that belongs to no item. The next request for an unknown id has
    // to come back empty, so the 40 may not linger in it.
    data.GetItem(7).num = 40;
    ItemData& none = data.GetItem(7);
    EXPECT_EQ(none.ID(), -1);
    EXPECT_EQ(none.Num(), 0);
}

TEST_F(GameDataTest, TaskProgressStopsAtTheTarget) {
    GameData& data = Launch();
    // Fifteen single steps land exactly on the target of task 2, and the sixteenth has to leave it
    // there.
    for (int i = 0; i < 15; ++i) data.UpDateTaskValue(2, 1);
    EXPECT_EQ(data.taskList[2].taskValue, 15);
    data.UpDateTaskValue(2, 1);
    EXPECT_EQ(data.taskList[2].taskValue, 15);

    // A step can jump over the target: 700 + 700 would be 1400, and the value is held at 1000.
    data.UpDateTaskValue(3, 700);
    data.UpDateTaskValue(3, 700);
    EXPECT_EQ(data.taskList[3].taskValue, 1000);

    data.UpDateTaskValue(5, 1); // no such task: ignored
    data.UpDateTaskValue(-1, 1);
    EXPECT_EQ(TaskValues(data), (std::vector<int>{1, 0, 15, 1000, 0}));
}

TEST_F(GameDataTest, TaskProgressRaisesTheTaskDotUntilTheTargetIsReached) {
    GameData& data = Launch();
    // Without this line the login reward of the start would still be waiting and the first two
    // raises would be true.
    data.taskList[0].rewardState = 1; // nothing waiting
    TaskRedEvents dots;
    data.UpDateTaskValue(1, 0); // a placement that cleared nothing still tells the dot
    data.UpDateTaskValue(1, 2);
    data.UpDateTaskValue(1, 2); // reaches 3
    data.UpDateTaskValue(1, 1); // already full: nothing
    // The values go 0, 2, then 2 + 2 = 4 held at 3. Only the third raise finds a full task with
    // its reward untaken, and the fourth call raises nothing.
    EXPECT_EQ(dots.seen, (std::vector<bool>{false, false, true}));
}

TEST_F(GameDataTest, TaskProgressIsStoredAtOnce) {
    GameData& data = Launch();
    data.UpDateTaskValue(1, 2);
    data.UpDateTaskValue(2, 1);
    data.UpDateTaskValue(3, 640); // nobody saves the task list: the app closes here

    // Same date as before, so nothing is reset and task 0 stays at its full 1. The three values
    // can come only from what each update stored itself.
    GameData& again = Relaunch();
    EXPECT_EQ(TaskValues(again), (std::vector<int>{1, 2, 1, 640, 0}));
}

TEST_F(GameDataTest, TheDailyResetGoesByTheCalendarDay) {
    struct Case {
        int year, month, day;
        bool reset;
    };
    // The first case is the control. The others change the day, only the month, only the year, and
    // step one day back: comparing just the day of the month would miss two of them, and asking
    // only for a later date would miss the last.
    for (auto c : {Case{2024, 3, 17, false}, Case{2024, 3, 18, true}, Case{2024, 4, 17, true},
                   Case{2025, 3, 17, true}, Case{2024, 3, 16, true}}) {
        // Every case begins on the same date with an empty store. The clock is set back first, so
        // the start that follows records the 17th as the day of the list.
        clock->SetLocal(2024, 3, 17, 10);
        PlayerPrefs::DeleteAll();
        GameData& data = Relaunch();
        data.UpDateTaskValue(2, 6);
        data.UpDateTaskValue(4, 10);
        data.taskList[4].rewardState = 1;
        // The reward state was written straight into the field, so it needs this save; the two
        // updates above store themselves.
        data.SaveTaskList();

        clock->SetLocal(c.year, c.month, c.day, 8);
        GameData& next = Relaunch();
        const std::string name =
            std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        // Task 0 shows 1 either way: after a reset the new start counts again, and without one it
        // was already full. Tasks 2 and 4 tell the two outcomes apart.
        EXPECT_EQ(TaskValues(next),
                  c.reset ? (std::vector<int>{1, 0, 0, 0, 0}) : (std::vector<int>{1, 0, 6, 0, 10}))
            << name;
        EXPECT_EQ(next.taskList[4].rewardState, c.reset ? 0 : 1) << name;
        for (const auto& t : next.taskList) EXPECT_EQ(t.refDay, c.day) << name;

        GameData& third = Relaunch(); // the reset itself was stored
        EXPECT_EQ(third.taskList[2].taskValue, c.reset ? 0 : 6) << name;
    }
}

// A list written before the calendar date was kept beside it has only its days of the month.
TEST_F(GameDataTest, AListWithoutItsDateGoesByTheDayOfTheMonth) {
    // The store has no TaskRefDate, so only refDay 17 can be compared: a start on 17 May keeps the
    // 9 of task 2, and a start on 18 May clears it.
    for (int day : {17, 18}) {
        Prefill({{"TaskData",
                  TaskText({{0, 1, 1, 17}, {1, 0, 2, 17}, {2, 0, 9, 17}, {3, 0, 0, 17}, {4, 0, 0, 17}})},
                 {"DiamondChangeState", "[0,0,0,0,0,0]"}});
        clock->SetLocal(2024, 5, day, 8);
        GameData& data = Relaunch();
        EXPECT_EQ(data.taskList[2].taskValue, day == 17 ? 9 : 0) << day;

        // 17 June matches refDay again. Only the full date, stored by the start in May, shows that
        // a month has passed, so the 9 goes this time.
        clock->SetLocal(2024, 6, 17, 8); // from now on the date counts
        EXPECT_EQ(Relaunch().taskList[2].taskValue, 0) << day;
    }
}

TEST_F(GameDataTest, ABrokenTaskListGivesDefaultsForWhatIsBroken) {
    const std::string intact =
        TaskText({{0, 0, 0, 17}, {1, 1, 2, 17}, {2, 0, 7, 17}, {3, 0, 300, 17}, {4, 0, 4, 17}});
    // The stored values with one difference: task 0 was stored as 0 and gains 1 from the start
    // itself.
    const std::vector<int> kept{1, 2, 7, 300, 4};
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> values; // after the start (task 0 gains 1 when it is not full)
    };
    // Swaps a single entry of the intact list, so whatever differs from the kept values comes from
    // that entry alone.
    auto replace = [&](int task, const json& entry) {
        auto list = json::parse(intact);
        list[task] = entry;
        return list.dump();
    };
    // Text that is no list at all costs every task its progress. A broken entry costs only its own
    // task: 16 is one past the target of task 2, so that task falls to 0 while 2, 300 and 4 stay.
    // Missing tasks start at 0.
    const Case cases[] = {
        {"not JSON", R"([{"taskId":0,"rewardState")", {1, 0, 0, 0, 0}},
        {"an object", R"({"taskId":0})", {1, 0, 0, 0, 0}},
        {"a number", "42", {1, 0, 0, 0, 0}},
        {"three tasks",
         [&] {
             auto list = json::parse(intact);
             list.erase(3);
             // Erased twice at the same index: after the first call the old entry 4 has moved to
             // 3, so tasks 3 and 4 both go.
             list.erase(3);
             return list.dump();
         }(),
         {1, 2, 7, 0, 0}},
        {"seven tasks",
         [&] {
             // The two extra entries repeat task 4, so the first five must be used as they are and
             // the surplus dropped, still with a warning.
             auto list = json::parse(intact);
             list.push_back(list[4]);
             list.push_back(list[4]);
             return list.dump();
         }(),
         kept},
        {"no tasks", "[]", {1, 0, 0, 0, 0}},
        {"a string value",
         replace(2, {{"taskId", 2}, {"rewardState", 0}, {"taskValue", "7"}, {"refDay", 17}}),
         {1, 2, 0, 300, 4}},
        {"a fraction",
         replace(3, {{"taskId", 3}, {"rewardState", 0}, {"taskValue", 1.5}, {"refDay", 17}}),
         {1, 2, 7, 0, 4}},
        {"a missing member",
         replace(1, {{"taskId", 1}, {"rewardState", 1}, {"taskValue", 2}}),
         {1, 0, 7, 300, 4}},
        {"another task's id",
         replace(4, {{"taskId", 9}, {"rewardState", 0}, {"taskValue", 4}, {"refDay", 17}}),
         {1, 2, 7, 300, 0}},
        {"past the target",
         replace(2, {{"taskId", 2}, {"rewardState", 0}, {"taskValue", 16}, {"refDay", 17}}),
         {1, 2, 0, 300, 4}},
        {"a huge number",
         replace(3, {{"taskId", 3}, {"rewardState", 0}, {"taskValue", 1ull << 40}, {"refDay", 17}}),
         {1, 2, 7, 0, 4}},
        {"no day",
         replace(3, {{"taskId", 3}, {"rewardState", 0}, {"taskValue", 5}, {"refDay", 0}}),
         {1, 2, 7, 0, 4}},
        {"an array of numbers", replace(2, json::array({2, 0, 7, 17})), {1, 2, 0, 300, 4}},
    };
    for (const Case& c : cases) {
        // The date stored beside the list is the clock's own date. Any other would trigger the
        // daily reset, and its zeros would hide which entries were mended.
        Prefill({{"TaskData", c.text}, {"TaskRefDate", 20240317}});
        LogCapture log;
        GameData& data = Relaunch();
        EXPECT_EQ(TaskValues(data), c.values) << c.what;
        // Values alone do not prove that the damage was noticed: 1ull << 40 cut down to 32 bits is
        // 0, the same as the default, so the warning is what tells the two apart.
        EXPECT_GE(log.Warnings(), 1) << c.what;
        ASSERT_EQ(data.taskList.size(), 5u) << c.what;
        // Each position has to hold its own task again, even where the stored entry carried id 9
        // or was missing.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(data.taskList[i].taskId, i) << c.what;
        // The mended list is what the store holds now.
        auto stored = json::parse(PlayerPrefs::GetString("TaskData"));
        ASSERT_EQ(stored.size(), 5u) << c.what;
        EXPECT_EQ(stored[3]["taskValue"], c.values[3]) << c.what;
    }

    // The control for the cases above: the same list undamaged loads in full and logs nothing, so
    // the warnings there come from the damage.
    Prefill({{"TaskData", intact}, {"TaskRefDate", 20240317}});
    LogCapture log;
    EXPECT_EQ(TaskValues(Relaunch()), kept);
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(GameDataTest, ABrokenStateArrayGivesOpenSteps) {
    struct Case {
        const char* stored;
        std::vector<int> states;
        int warnings;
    };
    // A wrong length or unreadable text opens all six steps, since the positions cannot be relied
    // on. With the right length only the bad element is dropped: the 7 becomes 0 and the leading 1
    // stays.
    for (const Case& c :
         {Case{"[1,0,0,0,1,0]", {1, 0, 0, 0, 1, 0}, 0}, Case{"[1,1]", {0, 0, 0, 0, 0, 0}, 1},
          Case{"[1,1,1,1,1,1,1]", {0, 0, 0, 0, 0, 0}, 1}, Case{"[]", {0, 0, 0, 0, 0, 0}, 1},
          Case{"not an array", {0, 0, 0, 0, 0, 0}, 1}, Case{"[1,0,0,0,7,0]", {1, 0, 0, 0, 0, 0}, 1}}) {
        // The item count stands beside the array to show that damage in one key does not disturb
        // the loading of another.
        Prefill({{"DiamondChangeState", c.stored}, {"2ItemNum", 3}});
        LogCapture log;
        GameData& data = Relaunch();
        EXPECT_EQ(data.diamondChangeStateArray, c.states) << c.stored;
        EXPECT_EQ(log.Warnings() > 0, c.warnings > 0) << c.stored;
        // The mended array must be back in the store too, so it is read past the GameData object.
        EXPECT_EQ(Engine::PlayerPrefsX::GetIntArray("DiamondChangeState"), c.states) << c.stored;
        EXPECT_EQ(data.rotateItem.Num(), 3) << c.stored;
    }
}

TEST_F(GameDataTest, DiamondNumIsReadBackThroughItsSetter) {
    Prefill({{"DiamondNum", 42.5}});
    int raised = 0;
    // Registered before the start, because the raise counted first comes from loading the stored
    // 42.5. Setting 0 afterwards makes the second.
    auto token = EventManager::AddDiamondUpdateEvent([&] { ++raised; });
    GameData& data = Relaunch();
    EXPECT_FLOAT_EQ(data.DiamondNum(), 42.5f);
    EXPECT_EQ(raised, 1);
    data.SetDiamondNum(0);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(data.GetSaveDiamondNum(), 0);
    // The listener refers to a local variable, so it has to go before the test returns; a later
    // raise would write to a dead counter.
    EventManager::RemoveDiamondUpdateEvent(token);
}

// Screens listening to the start-up announcements read the store back from their listener.
TEST_F(GameDataTest, ListenersOfTheStartUpAnnouncementsReachTheNewInstance) {
    Prefill({{"DiamondNum", 7.0}});
    std::vector<float> seen;
    // The listener asks for the instance in the middle of the start, so by then the new object has
    // to be reachable and its diamonds loaded.
    auto diamonds =
        EventManager::AddDiamondUpdateEvent([&] { seen.push_back(GameData::Instance().DiamondNum()); });
    auto tasks = EventManager::AddRedTipsEvent(
        Block::Event_Type::TaskRed, [&](bool) { seen.push_back(GameData::Instance().DiamondNum()); });
    GameData& data = Relaunch();
    EXPECT_EQ(&GameData::Instance(), &data);
    // One entry comes from the diamond raise and one from the task dot, which the counted start
    // sets off. An old or half-loaded instance would not give 7 twice.
    EXPECT_EQ(seen, (std::vector<float>{7.0f, 7.0f}));
    EventManager::RemoveDiamondUpdateEvent(diamonds);
    EventManager::RemoveRedTipsEvent(Block::Event_Type::TaskRed, tasks);
}

TEST_F(GameDataTest, TheExchangeOffersTheFirstOpenStepTheDiamondsCanPay) {
    struct Case {
        float diamonds;
        std::vector<int> exchanged;
        float offer;
    };
    // 69 and 70 enclose the price of the first step. With that step exchanged, 150 pays for the
    // second and 100 does not. In the last case the second step is exchanged but the first is
    // open, so the first is offered.
    for (const Case& c :
         {Case{150, {}, 300}, Case{150, {0}, 50}, Case{100, {0}, 0}, Case{69, {}, 0}, Case{70, {}, 300},
          Case{600, {0, 1, 2, 3, 4}, 100}, Case{600, {0, 1, 2, 3, 4, 5}, 0}, Case{300, {1}, 300}}) {
        GameData& data = Launch();
        // Opens all six steps before marking those of the case, so exchanges from the case before
        // cannot leak in.
        for (int i = 0; i < 6; ++i) data.SetDiamondChangeStateArray(i, 0);
        for (int i : c.exchanged) data.SetDiamondChangeStateArray(i, 1);
        data.SetDiamondNum(c.diamonds);
        EXPECT_EQ(data.GetIsDiamondChange(), c.offer) << c.diamonds << " diamonds, " << c.exchanged.size();
    }
}

TEST_F(GameDataTest, LittleDiamondModeStartsWithTheFifthStep) {
    GameData& data = Launch();
    // The steps on both sides of index 4 are exchanged first, which shows that neither a later
    // step nor the number of exchanged steps switches the mode.
    data.SetDiamondChangeStateArray(5, 1);
    data.SetDiamondChangeStateArray(3, 1);
    EXPECT_FALSE(data.isTriggerLittleDiamond());
    data.SetDiamondChangeStateArray(4, 1);
    EXPECT_TRUE(data.isTriggerLittleDiamond());
}

} // namespace
