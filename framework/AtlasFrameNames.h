#pragma once
#include <string>

namespace Engine {
class SpriteAtlas;
}

namespace NoxUtils {

// The sprite names the atlas-frame components show: templated by an index, or drawn at random.
class AtlasFrameNames {
public:
    // Every "*" of `pattern` replaced by the index: "coin_*" with 12 gives "coin_12".
    static std::string Indexed(const std::string& pattern, int index);
    // A random sprite name of the atlas with "(Clone)" removed; empty when it has no sprite.
    static std::string Random(const Engine::SpriteAtlas& atlas);
};

} // namespace NoxUtils
