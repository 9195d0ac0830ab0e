// The sign-in cycle and the daily task reset against the calendar.
#include "progress/GameData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "model/EventManager.h"
#include "tests/progress/GameDataFixture.h"

namespace {

using Block::GameData;
using nlohmann::json;
using GameDataTest = ProgressTest::GameDataTest;

// The day that can be taken now (1..7), or 0 for none.
int CanTake(const GameData& data) {
    int day = 0;
    // Looks at all seven days instead of stopping at the first hit, so two days on offer at once
    // come out as -1 and fail the comparison.
    for (int d = 1; d <= 7; ++d)
        if (data.isReceiveSign(d)) day = day == 0 ? d : -1; // -1: more than one, which must never be
    return day;
}

// A claim as the sign-in window makes it.
void Claim(GameData& data, int day) {
    // A failed assertion here leaves only this helper, and the calling test goes on with its next
    // line.
    ASSERT_TRUE(data.isReceiveSign(day)) << "day " << day;
    data.SetDayNum(0);
    data.SetRewardIndex(day);
}

TEST_F(GameDataTest, TheSignInTakesOneDayPerCalendarDayInOrder) {
    struct Step {
        int year, month, day;
        int index;   // the effective index on that date
        int canTake; // the day offered, 0 for none
        bool claim;
        const char* why;
    };
    // One player walks through all rows, so their order matters: each index is what the claims
    // above left. Claiming day 1 on 17 March gives 1 in the next row; after day 7 the index stays
    // 7 that day and counts as 0 on the next date.
    const Step steps[] = {
        {2024, 3, 17, 0, 1, true, "a fresh player takes day 1"},
        {2024, 3, 17, 1, 0, false, "once a calendar day"},
        {2024, 3, 18, 1, 2, true, "the next day offers the next day"},
        {2024, 3, 22, 2, 3, true, "skipped days do not break the cycle"},
        {2024, 3, 31, 3, 4, true, "the 31st"},
        {2024, 4, 30, 4, 5, true, "a month change"},
        {2024, 5, 31, 5, 6, true, "the 31st again"},
        {2024, 7, 31, 6, 7, true, "the 31st two months on (no claim in between) is a new day"},
        {2024, 7, 31, 7, 0, false, "the whole cycle is taken for the rest of the day"},
        {2024, 8, 31, 0, 1, true, "a new cycle on the 31st of the next month"},
        {2024, 9, 1, 1, 2, false, ""},
        {2024, 10, 1, 1, 2, false,
         "the same day of the next month, without a claim in between, still offers"},
    };
    GameData& data = Launch();
    for (const Step& s : steps) {
        clock->SetLocal(s.year, s.month, s.day, 10);
        SCOPED_TRACE(std::to_string(s.month) + "-" + std::to_string(s.day) + ": " + s.why);
        EXPECT_EQ(data.GetRewardIdx(), s.index);
        EXPECT_EQ(CanTake(data), s.canTake);
        if (s.claim) {
            Claim(data, s.canTake);
            EXPECT_EQ(CanTake(data), 0) << "a second claim the same day is refused";
        }
    }
    // The last two rows offer a day but claim nothing, so the store still holds 31 August, written
    // as 2024 * 10000 + 8 * 100 + 31.
    EXPECT_EQ(File()["SignRewardDate"], 20240831);
    EXPECT_EQ(File()["SignRewardDay"], 31);
}

// Stores written before the full date was kept go by the day of the month until their next claim.
TEST_F(GameDataTest, AStoreWithoutTheClaimDateGoesByTheDayOfTheMonthUntilTheNextClaim) {
    Prefill({{"SignIndex", 2}, {"SignRewardDay", 17}});
    GameData& data = Launch();
    EXPECT_EQ(CanTake(data), 0) << "the 17th as the store has it";
    clock->SetLocal(2024, 4, 17, 10);
    EXPECT_EQ(CanTake(data), 0) << "the old rule: the same day of the month";
    clock->SetLocal(2024, 4, 18, 10);
    // This claim stores the full date. On 18 May the day of the month is the same again, yet day 4
    // is offered, which the old rule would refuse.
    Claim(data, 3);
    clock->SetLocal(2024, 5, 18, 10);
    EXPECT_EQ(CanTake(data), 4) << "from the first claim on, the date decides";
}

TEST_F(GameDataTest, TheTasksResetWhenTheDayChangesWhileTheGameIsOpen) {
    GameData& data = Launch();
    // One short of the target of 15, so a minute added without the reset would fill the task and
    // show as 15 below.
    data.UpDateTaskValue(2, 14);
    EXPECT_FALSE(data.CheckNewDay()) << "the same day";
    clock->SetLocal(2024, 3, 17, 23, 59, 59);
    data.UpDateTaskValue(3, 500);
    // 23:59:59 plus 2 seconds is 00:00:01 on the 18th, and nothing but the next update gets a
    // chance to notice it.
    clock->Advance(2); // past midnight, the game still open

    std::vector<bool> taskDot;
    auto token = Block::EventManager::AddRedTipsEvent(Block::Event_Type::TaskRed,
                                                      [&](bool show) { taskDot.push_back(show); });
    // The update has to notice the new day before it adds: first the list is cleared, then the 1
    // goes on top of 0.
    data.UpDateTaskValue(2, 1);
    Block::EventManager::RemoveRedTipsEvent(Block::Event_Type::TaskRed, token);

    std::vector<int> values;
    for (const auto& t : data.taskList) values.push_back(t.taskValue);
    // Task 0 is 0 and not 1, because a reset in an open game is not a start and so does not count
    // as one.
    EXPECT_EQ(values, (std::vector<int>{0, 0, 1, 0, 0})) << "today's minute counts for today";
    for (const auto& t : data.taskList) EXPECT_EQ(t.refDay, 18);
    // Calling front on an empty vector is undefined, so the test stops here if no raise came.
    ASSERT_FALSE(taskDot.empty());
    EXPECT_FALSE(taskDot.front()) << "yesterday's waiting login reward is gone";
    EXPECT_EQ(json::parse(File()["TaskData"].get<std::string>())[2]["taskValue"], 1);
}

} // namespace
