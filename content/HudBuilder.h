#pragma once

namespace Engine {
class GameObject;
}
namespace Block {
class UIRoot;
}

namespace Content {

// The playing HUD under the window manager's container `ui`, hidden until a run starts,
// set into the registry.
void BuildHud(Engine::GameObject& ui, Block::UIRoot& root);

} // namespace Content
