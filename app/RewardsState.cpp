/*
 * Registers the state fields of the reward layer, which read GameData and the level configuration
 * at the moment the state is asked for. They share one guard: without a GameManager the field is
 * absent.
 */
#include "app/RewardsState.h"

#include "core/run/GameManager.h"
#include "progress/GameData.h"

namespace App {

void AddRewardsStateFields(AutomationRunner& runner) {
    runner.AddStateField("signIn", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt; // not in the main scene
        const Block::GameData& data = Block::GameData::Instance();
        const int index = data.GetRewardIdx();
        // Stays a JSON null when no day can be taken, so the key is present either way.
        Json canTake = nullptr;
        // The loop does not stop at the first hit, so the highest day wins: if days 2 and 3 both
        // qualify, canTake is 3.
        for (int day = 1; day <= 7; ++day)
            if (data.isReceiveSign(day)) canTake = day;
        return Json{{"index", index}, {"canTake", std::move(canTake)}};
    });
    runner.AddStateField("tasks", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt;
        const Block::GameData& data = Block::GameData::Instance();
        Json tasks = Json::array();
        for (const Block::TaskData& task : data.taskList) {
            // A task's id is its index into taskTargetList. An id outside the list would read past
            // its end, so it reports target 0: with five targets, ids 0 to 4 are known and 5 is
            // not.
            const bool known = task.taskId >= 0 && task.taskId < static_cast<int>(data.taskTargetList.size());
            tasks.push_back({{"id", task.taskId},
                             {"value", task.taskValue},
                             {"target", known ? data.taskTargetList[task.taskId] : 0},
                             {"taken", task.rewardState == 1}});
        }
        return tasks;
    });
    runner.AddStateField("exchange", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt;
        return Json(Block::GameData::Instance().diamondChangeStateArray);
    });
    runner.AddStateField("exchangeBalance", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt;
        return Json(Block::GameData::Instance().DiamondChangeRBNum());
    });
    runner.AddStateField("redPacket", []() -> std::optional<Json> {
        auto* game = Block::GameManager::Instance;
        if (!game) return std::nullopt;
        return Json{{"progress", game->levelConfig.RBNum()}, {"saved", game->levelConfig.AddRBNum()}};
    });
}

} // namespace App
