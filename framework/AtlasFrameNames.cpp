/*
 * Yields sprite names as plain strings: Indexed only rewrites its pattern, while Random draws
 * through MyRandom and so follows that generator's seed.
 */
#include "framework/AtlasFrameNames.h"

#include "engine/assets/SpriteAtlas.h"
#include "framework/MyRandom.h"
#include "framework/pool/PoolSupport.h"

namespace NoxUtils {

std::string AtlasFrameNames::Indexed(const std::string& pattern, int index) {
    const std::string number = std::to_string(index);
    std::string name;
    for (char c : pattern) {
        if (c == '*')
            name += number;
        else
            name += c;
    }
    return name;
}

std::string AtlasFrameNames::Random(const Engine::SpriteAtlas& atlas) {
    // Range(0, 0) returns 0, which would index an empty list, so an empty atlas leaves here.
    if (atlas.spriteCount() == 0) return {};
    const auto names = atlas.SpriteNames();
    return PoolSupport::WithoutCloneSuffix(names[MyRandom::Range(0, static_cast<int>(names.size()))]);
}

} // namespace NoxUtils
