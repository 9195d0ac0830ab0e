#pragma once
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

namespace NoxUtils {

// A list of sprites kept as a resource.
struct AssetSpriteList {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
};

} // namespace NoxUtils
