/*
 * Passes requests on to the scene's hooks, testing for an empty one first because calling an empty
 * std::function throws.
 */
#include "progress/RewardScreens.h"

#include "framework/ConfigManager.h"
#include "progress/GameData.h"

#include <spdlog/spdlog.h>

namespace Block {

void RewardScreens::ShowTip(const std::string& text, const std::string& sound) {
    if (showTip) {
        showTip(text, sound);
        return;
    }
    spdlog::info("state tip (no tip screen): {}", text);
}

void RewardScreens::ShowTipKey(std::string_view key, const std::string& sound) {
    ShowTip(ConfigManager::Instance().GetKey(key), sound);
}

void RewardScreens::OpenReward(const std::vector<ItemData>& rewards) {
    if (openReward) {
        openReward(rewards);
        // Without this return the records would be granted twice, by the dialog and by the loop
        // below.
        return;
    }
    // No dialog to take them from: the day's reward is not lost.
    spdlog::warn("no reward dialog in the scene; the {} reward records are granted at once", rewards.size());
    for (const ItemData& reward : rewards) GameData::Instance().AddItemNum(reward);
}

std::shared_ptr<Engine::Sprite> RewardScreens::ItemIcon(int id) {
    // A null icon is a normal result here, so callers must accept it.
    return itemIcon ? itemIcon(id) : nullptr;
}

} // namespace Block
