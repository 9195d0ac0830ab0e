#pragma once
#include <functional>
#include <string>

namespace Engine {
class RectTransform;
}

namespace Block {

// What the board and the run controller ask of the screens above them. The board cannot
// name a screen, so the scene builder fills these in; an empty hook, or one that answers
// false, means that screen is not in the scene.
struct BoardScreens {
    using Action = std::function<void()>;

    // A run starts: the HUD resets its counters and shows.
    Action startHud;
    // The run is left for the home screen: the HUD hides and the home screen shows.
    Action showHome;
    // The state tip shows `text` and plays `sound` (empty for none).
    std::function<bool(const std::string& text, const std::string& sound)> showTip;
    // The use-item dialog offers an item, saying that `num` pieces can still be placed;
    // `declined` runs when it is closed without taking the item.
    std::function<bool(int num, const Action& declined)> offerItem;
    // The revive dialog: `declined` when the player declines, `revived` when a revive is taken.
    std::function<bool(const Action& declined, const Action& revived)> offerRevive;
    // The settlement screen shows the run's end.
    std::function<bool()> showSettlement;
    // A flown diamond has reached the HUD's diamond counter.
    Action diamondArrived;
    // The HUD's lower area (the item buttons), which the guide's closing tip lifts above its
    // mask; null when the HUD is not in the scene.
    std::function<Engine::RectTransform*()> hudLowerArea;
};

} // namespace Block
