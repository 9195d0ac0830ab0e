#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progress/ItemData.h"

namespace Engine {
class Sprite;
} // namespace Engine

namespace Block {

// What the reward windows ask of the screens above them: the state tip, the reward dialog and
// the items' icons. The reward windows cannot name a screen, so the scene fills these in; without
// them a tip only goes to the log, a reward is granted at once and an icon stays empty.
class RewardScreens {
public:
    // The state tip shows `text` and plays `sound` (empty for none).
    static inline std::function<void(const std::string& text, const std::string& sound)> showTip;
    // The reward dialog shows `rewards` and grants them.
    static inline std::function<void(const std::vector<ItemData>& rewards)> openReward;
    // The icon of an item.
    static inline std::function<std::shared_ptr<Engine::Sprite>(int id)> itemIcon;

    // The state tip with `text` as it stands.
    static void ShowTip(const std::string& text, const std::string& sound = {});
    // The state tip with the localized text of `key`.
    static void ShowTipKey(std::string_view key, const std::string& sound = {});
    static void OpenReward(const std::vector<ItemData>& rewards);
    static std::shared_ptr<Engine::Sprite> ItemIcon(int id);
};

} // namespace Block
