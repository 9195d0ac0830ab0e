/*
 * Keeps the player's progress in memory and mirrors it in PlayerPrefs, repairing stored exchange
 * states and tasks that do not fit. The constructor fills the fixed tables first and then loads,
 * because the loaders take their sizes and limits from those tables. Announcing is a separate step
 * after loading, so its events go out with the loaded state in place. Item counts and lent counts
 * are stored side by side, which lets the next start undo a loan whose run did not end. Task
 * progress goes through the daily reset before anything is added, and the reset date is saved with
 * the list.
 */
#include "progress/GameData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/json/LimitedJson.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PlayerPrefsX.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"

namespace Block {
namespace {

using Engine::PlayerPrefs;
using Engine::PlayerPrefsX;
using nlohmann::json;

constexpr const char* kSignIndex = "SignIndex";
constexpr const char* kSignRewardDay = "SignRewardDay";
// The full date (yyyymmdd) of the last sign-in claim: "SignRewardDay" keeps only its day of the month.
constexpr const char* kSignRewardDate = "SignRewardDate";
constexpr int kSignDays = 7;
constexpr const char* kDiamondChangeState = "DiamondChangeState";
constexpr const char* kDiamondChangeRBNum = "DiamondChangeRBNum";
constexpr const char* kDiamondNum = "DiamondNum";
constexpr const char* kTaskData = "TaskData";
// The calendar date (yyyymmdd) of the last reset of "TaskData", which itself only keeps a day of the
// month per task: with it a new day resets even when it has the same day of the month.
constexpr const char* kTaskRefDate = "TaskRefDate";

// A zero-based index into diamondChangeArray, where entry 4 is {280, 350}; reordering that table
// means changing this too.
constexpr int kLittleDiamondStep = 4; // the 350-diamond step

Engine::DateTime Today() {
    return Engine::Clock::Current().Now();
}
// Equal keys mean the same calendar day, which the day of the month alone cannot tell.
int DateKey(const Engine::DateTime& d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

// An integer member within [lo, hi], or nullopt when it is missing, not an integer or out of range.
std::optional<int> IntMember(const json& obj, const char* name, int lo, int hi) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative numbers as unsigned. Comparing them unsigned stops a value
    // above the signed 64-bit range from wrapping to a negative one, and the tests on hi and lo
    // keep negative limits from being cast to huge ones.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (hi < 0 || v > static_cast<std::uint64_t>(hi) || (lo > 0 && v < static_cast<std::uint64_t>(lo)))
            return std::nullopt;
        return static_cast<int>(v);
    }
    auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

// Task `id` as stored, or nullopt when the entry is not a task record with that id and values that fit.
std::optional<TaskData> ReadTask(const json& entry, int id, int target) {
    // The id has to equal the position in the list, so swapped records are refused. Progress above
    // the target also refuses the record instead of being cut down to the target.
    if (!entry.is_object()) return std::nullopt;
    auto taskId = IntMember(entry, "taskId", id, id);
    auto rewardState = IntMember(entry, "rewardState", 0, 1);
    auto taskValue = IntMember(entry, "taskValue", 0, target);
    auto refDay = IntMember(entry, "refDay", 1, 31);
    if (!taskId || !rewardState || !taskValue || !refDay) return std::nullopt;
    return TaskData(*taskId, *taskValue, *rewardState, *refDay);
}

} // namespace

GameData::GameData() {
    signReward = {
        {ItemData(1, 2)},
        {ItemData(2, 2)},
        {ItemData(3, 2)},
        {ItemData(1, 2)},
        {ItemData(2, 2)},
        {ItemData(3, 2)},
        {ItemData(1, 2), ItemData(2, 2), ItemData(3, 2)},
    };
    rewardIndex = PlayerPrefs::GetInt(kSignIndex);
    taskTargetList = {1, 3, 15, 1000, 10};
    diamondChangeStateArray.assign(6, 0);
    diamondChangeArray = {{300, 70}, {50, 140}, {100, 210}, {170, 280}, {280, 350}, {100, 560}};
    // 300 + 50 + 100 + 170 + 280 + 100 = 1000, the upper limit for the stored amount.
    int exchangeTotal = 0; // what all the steps pay together
    for (const DiamondChangeData& step : diamondChangeArray) exchangeTotal += step.rbNum;
    diamondChangeRBNum = PlayerPrefs::GetIntInRange(kDiamondChangeRBNum, 0, exchangeTotal);
    diamondNum = 0;
    // Has to stay last: it reads the sizes of taskTargetList and diamondChangeArray filled above.
    LoadStored();
}

void GameData::AfterCreate() {
    Announce();
}

void GameData::SetRewardIndex(int value) {
    rewardIndex = value;
    PlayerPrefs::SetInt(kSignIndex, value);
}

int GameData::DayNum() const {
    return PlayerPrefs::GetInt(kSignRewardDay);
}

void GameData::SetDayNum(int) {
    // The clock is read once, so that both keys describe the same day even around midnight.
    const Engine::DateTime today = Today();
    PlayerPrefs::SetInt(kSignRewardDay, today.day);
    PlayerPrefs::SetInt(kSignRewardDate, DateKey(today));
}

int GameData::SignRewardDate() const {
    return PlayerPrefs::GetInt(kSignRewardDate);
}

bool GameData::IsSignTakenToday() const {
    const Engine::DateTime today = Today();
    if (PlayerPrefs::HasKey(kSignRewardDate)) return SignRewardDate() == DateKey(today);
    return DayNum() == today.day;
}

// With seven days taken this gives 7 for the rest of the day of the last claim and 0 from the next
// day on. The stored index is not changed here, and the clamp covers a stored value outside the
// cycle.
int GameData::GetRewardIdx() const {
    if (RewardIndex() >= kSignDays && !IsSignTakenToday()) return 0;
    return std::clamp(RewardIndex(), 0, kSignDays);
}

// With two days taken only day 3 passes, and only when nothing was claimed today. The day after a
// finished cycle the position is 0, so day 1 opens again.
bool GameData::isReceiveSign(int idx) const {
    return idx == GetRewardIdx() + 1 && !IsSignTakenToday();
}

// The member and the store are updated before the event, so a listener that reads either one sees
// the new value.
void GameData::SetDiamondNum(float value) {
    diamondNum = value;
    PlayerPrefs::SetFloat(kDiamondNum, value);
    EventManager::diamondUpdateEvent().Invoke();
}

void GameData::SetDiamondChangeRBNum(int value) {
    diamondChangeRBNum = value;
    PlayerPrefs::SetInt(kDiamondChangeRBNum, value);
}

void GameData::init() {
    LoadStored();
    Announce();
}

void GameData::LoadStored() {
    // Whatever the store holds counts, whether or not a run has ever been started: items and exchange
    // states received on the home screen of a new player survive a relaunch. A missing key gives 0.
    initData();
    for (ItemData* item : {&removeItem, &rotateItem, &resetItem}) {
        item->num = PlayerPrefs::GetIntInRange(ItemData::NumKey(item->id), 0, GameConfig::MaxStoredCount);
        // An item lent for a run that the app left without its end (killed, closed) was never the
        // player's: it is taken back before anything counts it.
        const std::string lentKey = ItemData::LentKey(item->id);
        // The in-memory count tells a loan of this session from one left by an earlier one: when
        // init() runs again while an item is lent, the loan stays.
        if (m_Lent[item->id] == 0 && PlayerPrefs::HasKey(lentKey)) {
            const int lent = PlayerPrefs::GetIntInRange(lentKey, 0, GameConfig::MaxStoredCount);
            spdlog::info("{} item(s) {} lent to a run that did not end are taken back", lent, item->id);
            // With 5 stored and 2 of them lent, 3 remain; a lent count above the stored one leaves
            // 0.
            item->num = std::max(0, item->num - lent);
            PlayerPrefs::SetInt(ItemData::NumKey(item->id), item->num);
            PlayerPrefs::DeleteKey(lentKey);
        }
    }
    LoadDiamondChangeState();
    LoadTaskList();
    diamondNum = GetSaveDiamondNum();
}

// The stored diamonds are announced and the day's login counts for the first task; listeners
// may reach back for the instance, so this runs once it exists.
void GameData::Announce() {
    SetDiamondNum(GetSaveDiamondNum());
    // The first task has a target of 1, so further calls on the same day leave it as it is.
    UpDateTaskValue(0, 1);
}

void GameData::initData() {
    removeItem = ItemData(1, 0);
    rotateItem = ItemData(2, 0);
    resetItem = ItemData(3, 0);
    diamondChangeStateArray.assign(diamondChangeArray.size(), 0);
}

// A list of the wrong length opens every step, while a single bad value opens just that step. The
// store is rewritten only when the key was missing or something was replaced.
void GameData::LoadDiamondChangeState() {
    const std::size_t steps = diamondChangeArray.size();
    std::vector<int> states(steps, 0);
    bool store = !PlayerPrefs::HasKey(kDiamondChangeState);
    if (!store) {
        std::vector<int> stored = PlayerPrefsX::GetIntArray(kDiamondChangeState);
        if (stored.size() != steps) {
            spdlog::warn(
                "player data: \"{}\" holds {} exchange states instead of {}; every step is open again",
                kDiamondChangeState, stored.size(), steps);
            store = true;
        } else {
            for (std::size_t i = 0; i < steps; ++i) {
                if (stored[i] == 0 || stored[i] == 1) {
                    states[i] = stored[i];
                } else {
                    spdlog::warn("player data: exchange step {} has the state {}; it is open again", i,
                                 stored[i]);
                    store = true;
                }
            }
        }
    }
    diamondChangeStateArray = std::move(states);
    if (store) PlayerPrefsX::SetIntArray(kDiamondChangeState, diamondChangeStateArray);
}

TaskData GameData::FreshTask(int id) const {
    return TaskData(id, 0, 0, Today().day);
}

void GameData::LoadTaskList() {
    const int count = static_cast<int>(taskTargetList.size());
    taskList.clear();
    // Starting from a full list of fresh tasks gives every index a valid record, whatever the
    // stored text turns out to hold.
    for (int i = 0; i < count; ++i) taskList.push_back(FreshTask(i));

    const std::string text = PlayerPrefs::GetString(kTaskData);
    if (text.empty()) {
        // Nothing is stored yet; today's date keeps the new list from being reset on its first
        // use.
        m_TaskRefDate = DateKey(Today());
        return;
    }
    // A missing date reads as 0, and RestTaskValue then compares days of the month.
    m_TaskRefDate = PlayerPrefs::GetInt(kTaskRefDate);

    // What is broken starts afresh; the rest of the list is kept.
    bool repaired = false;
    const json doc = Engine::ParseLimitedJson(text);
    if (!doc.is_array()) {
        spdlog::warn("player data: \"{}\" is not a JSON array of tasks; the task list starts afresh",
                     kTaskData);
        repaired = true;
    } else {
        if (static_cast<int>(doc.size()) != count) {
            spdlog::warn("player data: \"{}\" holds {} tasks instead of {}; the missing ones start afresh",
                         kTaskData, doc.size(), count);
            repaired = true;
        }
        // Records beyond the known tasks are ignored, and missing ones keep their fresh entry.
        const int kept = std::min(count, static_cast<int>(doc.size()));
        for (int i = 0; i < kept; ++i) {
            if (auto task = ReadTask(doc[i], i, taskTargetList[i])) {
                taskList[i] = *task;
            } else {
                spdlog::warn("player data: task {} in \"{}\" is not a valid task record; it starts afresh", i,
                             kTaskData);
                repaired = true;
            }
        }
    }
    // Runs after the records are read, since it may save the list at once. On a day that needs no
    // reset it saves nothing, which is why a repair has its own save below.
    RestTaskValue();
    if (repaired) SaveTaskList();
}

void GameData::AddItemNum(const ItemData& item) {
    // GetItem would answer another id with its scratch record, and the amount would be lost there.
    if (item.ID() < 1 || item.ID() > 3) return;
    ItemData& live = GetItem(item.ID());
    live.SetNum(Engine::Mathf::ClampedAdd(live.Num(), item.Num(), 0, GameConfig::MaxStoredCount));
}

// The key exists only while something is lent, so LoadStored can take its presence as the sign of
// a run that did not end.
void GameData::KeepLent(int id) {
    if (m_Lent[id] > 0)
        PlayerPrefs::SetInt(ItemData::LentKey(id), m_Lent[id]);
    else if (PlayerPrefs::HasKey(ItemData::LentKey(id)))
        PlayerPrefs::DeleteKey(ItemData::LentKey(id));
}

void GameData::LendItem(const ItemData& item) {
    if (item.ID() < 1 || item.ID() > 3 || item.Num() <= 0) return;
    m_Lent[item.ID()] += item.Num();
    KeepLent(item.ID()); // saved with the count it is part of
    AddItemNum(item);
}

// With a count of 3 and 1 lent, spending leaves 2 and nothing lent, so a later TakeBackLentItem
// removes nothing more.
void GameData::SpendItem(int id) {
    if (id < 1 || id > 3) return;
    ItemData& live = GetItem(id);
    if (live.Num() <= 0) spdlog::warn("item {} spent with a count of {}; it stays at 0", id, live.Num());
    live.SetNum(std::max(0, live.Num() - 1));
    if (m_Lent[id] > 0) {
        --m_Lent[id];
        KeepLent(id);
    }
}

void GameData::TakeBackLentItem(int id) {
    for (int k = 1; k <= 3; ++k) {
        // Skipping ids with nothing lent makes a second call do nothing; an id outside 0 to 3
        // matches no round of the loop.
        if ((id != 0 && k != id) || m_Lent[k] <= 0) continue;
        ItemData& live = GetItem(k);
        // A count of 4 with 2 still lent goes back to 2.
        live.SetNum(std::max(0, live.Num() - m_Lent[k]));
        m_Lent[k] = 0;
        KeepLent(k);
    }
}

int GameData::LentItemNum(int id) const {
    return id >= 1 && id <= 3 ? m_Lent[id] : 0;
}

ItemData& GameData::GetItem(int id) {
    switch (id) {
    case 1:
        return removeItem;
    case 2:
        return rotateItem;
    case 3:
        return resetItem;
    default:
        // Refilled on every call, so that what one caller wrote into the scratch record does not
        // reach the next.
        m_NoItem = ItemData(-1, 0);
        return m_NoItem;
    }
}

void GameData::SaveTaskList() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array(); // members in declaration order
    for (const TaskData& t : taskList)
        list.push_back({{"taskId", t.taskId},
                        {"rewardState", t.rewardState},
                        {"taskValue", t.taskValue},
                        {"refDay", t.refDay}});
    PlayerPrefs::SetString(kTaskData, list.dump());
    // Stored with every save of the list, because the next load judges the list's age by this
    // date.
    PlayerPrefs::SetInt(kTaskRefDate, m_TaskRefDate);
}

void GameData::RestTaskValue() {
    const Engine::DateTime now = Today();
    const int today = DateKey(now);
    // A list from before the date was kept has only its days of the month to go by.
    const bool newDate = m_TaskRefDate != 0 && m_TaskRefDate != today;
    // Starts true when the date differs, so that the new date is stored even if no task needed a
    // reset.
    bool changed = m_TaskRefDate != today;
    for (TaskData& task : taskList) {
        if (task.refDay == now.day && !newDate) continue;
        task.taskValue = 0;
        task.refDay = now.day;
        task.rewardState = 0;
        changed = true;
    }
    m_TaskRefDate = today;
    if (changed) SaveTaskList();
}

bool GameData::CheckNewDay() {
    if (m_TaskRefDate == DateKey(Today())) return false;
    RestTaskValue();
    EventManager::TryRedTipsEvent(Event_Type::TaskRed, GetIsTaskReward());
    return true;
}

void GameData::UpDateTaskValue(int id, int addV) {
    // Has to come first: otherwise the progress would be added to the previous day's value and
    // wiped by the next reset.
    CheckNewDay(); // today's play counts for today's tasks
    if (id < 0 || id >= static_cast<int>(taskList.size()) || id >= static_cast<int>(taskTargetList.size())) {
        spdlog::warn("player data: no daily task {}", id);
        return;
    }
    TaskData& task = taskList[id];
    const int target = taskTargetList[id];
    if (task.taskValue >= target) return;
    // Added in 64 bits so that a large addV cannot overflow. With a target of 1000, 950 + 80 stops
    // at 1000, and a negative sum stops at 0.
    const auto value = std::clamp<std::int64_t>(std::int64_t{task.taskValue} + addV, 0, target);
    if (value != task.taskValue) {
        task.taskValue = static_cast<int>(value);
        SaveTaskList();
    }
    EventManager::TryRedTipsEvent(Event_Type::TaskRed, GetIsTaskReward());
}

bool GameData::GetIsTaskReward() const {
    for (std::size_t i = 0; i < taskList.size() && i < taskTargetList.size(); ++i)
        if (taskList[i].taskValue >= taskTargetList[i] && taskList[i].rewardState == 0) return true;
    return false;
}

float GameData::GetSaveDiamondNum() const {
    return PlayerPrefs::GetFloatInRange(kDiamondNum, 0, static_cast<float>(GameConfig::MaxStoredCount));
}

float GameData::GetIsDiamondChange() const {
    // The prices rise along the table, so once an open step is too dear the later ones are as
    // well. With 150 diamonds and the first step exchanged, the step {50, 140} gives 50; with 100
    // diamonds the result is 0.
    for (std::size_t i = 0; i < diamondChangeArray.size() && i < diamondChangeStateArray.size(); ++i)
        if (diamondChangeStateArray[i] == 0 && diamondChangeArray[i].diamondNum <= diamondNum)
            return static_cast<float>(diamondChangeArray[i].rbNum);
    return 0;
}

void GameData::SetDiamondChangeStateArray(int idx, int state) {
    if (idx < 0 || idx >= static_cast<int>(diamondChangeStateArray.size())) {
        spdlog::warn("player data: no exchange step {}", idx);
        return;
    }
    diamondChangeStateArray[idx] = state;
    // The whole array is stored, because LoadDiamondChangeState accepts only one entry per step.
    PlayerPrefsX::SetIntArray(kDiamondChangeState, diamondChangeStateArray);
}

bool GameData::isTriggerLittleDiamond() const {
    // The size test comes first so that a shorter array gives false instead of being read past its
    // end.
    return static_cast<int>(diamondChangeStateArray.size()) > kLittleDiamondStep &&
           diamondChangeStateArray[kLittleDiamondStep] == 1;
}

} // namespace Block
