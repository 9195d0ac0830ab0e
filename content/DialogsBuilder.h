#pragma once

namespace Engine {
class GameObject;
}
namespace Block {
class UIRoot;
}

// The item dialogs: the item-gift dialog as a screen under the window manager's container
// `ui` (set in the registry), and the templates of the sign-in reward and rescue dialogs,
// which the window manager makes on first use.
namespace Content {

void BuildDialogs(Engine::GameObject& ui, Block::UIRoot& root);

} // namespace Content
