#pragma once

namespace Engine {
class GameObject;
}

namespace Content {

// The first-game guide over the board and the HUD: the full-screen mask "Mask" (a button that
// swallows every press), the pointing hand above the pieces, and the closing tip with its
// bobbing arrows at the item buttons.
void BuildGuide(Engine::GameObject& canvas);

} // namespace Content
