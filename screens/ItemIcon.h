#pragma once
#include <memory>
#include <string>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Block {

// The name of an item's icon in "NewGameSpriteAtlas": "ico_wy" for the turn item (2),
// "ico_xz" for the renew item (3), "ico_cx" for the remove item and any other id.
std::string ItemIconName(int id);
// That icon, or null when the atlas or the sprite is missing.
std::shared_ptr<Engine::Sprite> ItemIconSprite(int id);

} // namespace Block
