#pragma once
// Every atlas the game loads, by the name it asks for. Add a sprite by adding one
// entry to the list its atlas's function returns.
#include <vector>

#include "Atlas.h"

namespace AssetGen {

std::vector<SpriteDef> BlockSprites();      // "BlockSpriteAtlas"
std::vector<SpriteDef> NumSprites();        // "NumSpriteAtlas"
std::vector<SpriteDef> NewGameSprites();    // "NewGameSpriteAtlas"
std::vector<SpriteDef> UISprites();         // "UIAtlas"
std::vector<SpriteDef> EndScreensSprites(); // "EndScreensAtlas"
std::vector<SpriteDef> NewMainSprites();    // "NewMainSpriteAtlas"
std::vector<SpriteDef> HudSprites();        // "HudAtlas"
std::vector<SpriteDef> SignInSprites();     // "SignInSpriteAtlas"
std::vector<SpriteDef> TaskSprites();       // "TaskSpriteAtlas"
std::vector<SpriteDef> RedPacketSprites();  // "RedPacketAtlas"

inline std::vector<AtlasDef> AllAtlases() {
    return {{"BlockSpriteAtlas", BlockSprites},
            {"NumSpriteAtlas", NumSprites},
            {"NewGameSpriteAtlas", NewGameSprites},
            {"UIAtlas", UISprites},
            {"EndScreensAtlas", EndScreensSprites},
            {"NewMainSpriteAtlas", NewMainSprites},
            {"HudAtlas", HudSprites},
            {"SignInSpriteAtlas", SignInSprites},
            {"TaskSpriteAtlas", TaskSprites},
            {"RedPacketAtlas", RedPacketSprites}};
}

} // namespace AssetGen
