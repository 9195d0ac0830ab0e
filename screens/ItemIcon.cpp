/*
 * Turns an item id into a sprite name and looks it up in the atlas, which comes from the game
 * manager when there is one and straight from the resources otherwise.
 */
#include "screens/ItemIcon.h"

#include "core/run/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"

namespace Block {

std::string ItemIconName(int id) {
    switch (id) {
    case 2:
        return "ico_wy";
    case 3:
        return "ico_xz";
    // Unknown ids end here too, so the name is never empty.
    default:
        return "ico_cx";
    }
}

std::shared_ptr<Engine::Sprite> ItemIconSprite(int id) {
    auto atlas = GameManager::Instance ? GameManager::Instance->GetSpriteAtlas("NewGameSpriteAtlas")
                                       : Engine::Resources::LoadAtlas("NewGameSpriteAtlas");
    return atlas ? atlas->GetSprite(ItemIconName(id)) : nullptr;
}

} // namespace Block
