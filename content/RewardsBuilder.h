#pragma once
#include "content/ScreenKit.h"

namespace Engine {
class GameObject;
}
namespace Block {
class UIRoot;
}

namespace Content {

// The reward windows' templates (sign-in, daily tasks and their row, the exchange, the red-packet
// animation and the withdrawal screen), listed with the window manager of `ui`, and where the
// reward windows' tips go. The home screen's resident bar is built by BuildResidentBar.
void BuildRewards(Engine::GameObject& ui, Block::UIRoot& root);

// The resident top bar (the diamond counter and the exchange hint) under `parent`, set into the
// registry; gives back its diamond counter.
ScreenKit::DiamondCounter BuildResidentBar(Engine::GameObject& parent, Block::UIRoot& root);

} // namespace Content
