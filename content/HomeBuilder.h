#pragma once

namespace Engine {
class GameObject;
}
namespace Block {
class UIRoot;
}

namespace Content {

// The home screen (shown at start) and the back-home dialog (hidden) under the window
// manager's container `ui`, set into the registry.
void BuildHome(Engine::GameObject& ui, Block::UIRoot& root);

} // namespace Content
