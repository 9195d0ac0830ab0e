#pragma once
#include <vector>

#include "framework/Singleton.h"
#include "progress/ItemData.h"

namespace Block {

// One daily task. Stored inside "TaskData" as {"taskId","rewardState","taskValue","refDay"}.
class TaskData {
public:
    int taskId = 0;      // 0..4, also the index into GameData::taskTargetList
    int rewardState = 0; // 0 = reward not taken, 1 = taken
    int taskValue = 0;   // progress, 0..target
    int refDay = 1;      // day of the month (1..31) of the last reset

    TaskData() = default;
    TaskData(int id, int _taskValue, int _rewardState, int _refDay)
        : taskId(id), rewardState(_rewardState), taskValue(_taskValue), refDay(_refDay) {}
};

// One step of the diamond-to-red-packet exchange.
class DiamondChangeData {
public:
    int rbNum = 0;      // red-packet amount the step pays
    int diamondNum = 0; // diamonds the step requires

    DiamondChangeData() = default;
    DiamondChangeData(int _RBNum, int _diamondNum) : rbNum(_RBNum), diamondNum(_diamondNum) {}
};

// The player's state outside a run: item counts, sign-in progress, daily tasks, diamonds and the
// exchange. Loaded from the preference store on first use; every change is written back at once.
class GameData : public NoxUtils::Singleton<GameData> {
public:
    std::vector<std::vector<ItemData>> signReward; // the seven sign-in rewards, day 1 first
    int rewardIndex = 0;                           // sign-in days taken in the current cycle
    ItemData removeItem{1, 0};
    ItemData rotateItem{2, 0};
    ItemData resetItem{3, 0};
    std::vector<TaskData> taskList;                    // the five daily tasks, in taskId order
    std::vector<int> taskTargetList;                   // target of each task
    std::vector<int> diamondChangeStateArray;          // per exchange step: 0 = open, 1 = exchanged
    std::vector<DiamondChangeData> diamondChangeArray; // the exchange steps, to be taken in order
    int diamondChangeRBNum = 0;                        // red-packet amount gained by exchanges so far
    float diamondNum = 0;

    GameData();

    int RewardIndex() const { return rewardIndex; }
    void SetRewardIndex(int value); // stored under "SignIndex"
    int DayNum() const;             // "SignRewardDay", read from the store every time
    void SetDayNum(int ignored); // stores today's day of the month, whatever the argument, and today's date
    // The date (yyyymmdd) of the last sign-in claim, under "SignRewardDate"; 0 in a store from
    // before it was kept.
    int SignRewardDate() const;
    // A sign-in day has been claimed today. By the date of the last claim; a store without that
    // date goes by its day of the month until the next claim.
    bool IsSignTakenToday() const;
    // The sign-in cycle position: the days taken in the current cycle (0..7). A finished cycle
    // reads as 0 once a calendar day after its last claim has come.
    int GetRewardIdx() const;
    // Day `idx` (1..7) can be claimed now: the next day in order, at most one per calendar day.
    bool isReceiveSign(int idx) const;
    float DiamondNum() const { return diamondNum; }
    void SetDiamondNum(float value); // stored under "DiamondNum"; raises the diamond-update event
    int DiamondChangeRBNum() const { return diamondChangeRBNum; }
    void SetDiamondChangeRBNum(int value); // stored under "DiamondChangeRBNum"

    // Reads the stored data, then announces the diamonds and counts the day's login.
    void init();
    // The announcing half of init, run by Instance() once the instance is reachable.
    void AfterCreate();
    void initData(); // a new player's items and exchange states, in memory only

    // Adds item.Num() to the live record of the same id (stored and announced); other ids are ignored.
    void AddItemNum(const ItemData& item);
    // The live record of id 1, 2 or 3; for any other id a scratch record (-1, 0) that is not kept.
    ItemData& GetItem(int id);
    // An item handed out for one use (the free-item offer): counted at once, so that its button
    // arms it, but the player's only once it is used. TakeBackLentItem takes back what is still
    // lent of that id (all ids for 0); SpendItem spends one, lent first.
    void LendItem(const ItemData& item);
    void SpendItem(int id);
    void TakeBackLentItem(int id = 0);
    int LentItemNum(int id) const;

    void SaveTaskList();  // the task list under "TaskData"
    void RestTaskValue(); // the daily reset
    // Runs the daily reset when the calendar day has changed since the last one, and tells the
    // task dot; true when it ran. For a game left open past midnight.
    bool CheckNewDay();
    void UpDateTaskValue(int id, int addV);
    bool GetIsTaskReward() const; // a finished task's reward is waiting

    float GetSaveDiamondNum() const;
    float GetIsDiamondChange() const; // rbNum of the first open step the diamonds can pay, else 0
    void SetDiamondChangeStateArray(int idx, int state);
    bool isTriggerLittleDiamond() const; // the 350-diamond step has been exchanged

private:
    void LoadStored();
    void Announce();
    void KeepLent(int id); // the lent count of `id` into the store, or its key out at 0

    void LoadDiamondChangeState();
    void LoadTaskList();
    TaskData FreshTask(int id) const;

    ItemData m_NoItem;     // what GetItem hands out for an unknown id
    int m_Lent[4] = {};    // by item id: how many of the count are only lent
    int m_TaskRefDate = 0; // yyyymmdd of the last reset of the task list, 0 when unknown
};

} // namespace Block
