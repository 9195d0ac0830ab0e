#pragma once

namespace Engine {
class GameObject;
}
namespace Block {
class UIRoot;
}

namespace Content {

// The template of the new-best banner, listed with the window manager.
inline constexpr const char* kNewGameScoreAnimTemplate = "UiNewGameScoreAnim";

// The screens that close a run or comment on it, under the window manager's container `ui`:
// the revive offer, the settlement and the state tip (set into the registry `root`), and the
// new-best banner's template, appended to the manager's template list.
void BuildEndScreens(Engine::GameObject& ui, Block::UIRoot& root);

} // namespace Content
