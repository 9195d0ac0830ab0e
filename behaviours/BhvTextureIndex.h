#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class SpritePage;
}

namespace NoxUtils {

// Shows one picture of a list on its object's raw image, chosen by index.
class BhvTextureIndex : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::SpritePage>> textures;

    int index() const { return _index; }
    // Clamped to the list; an empty entry leaves the picture as it is.
    void SetIndex(int value);

private:
    int _index = 0;
};

} // namespace NoxUtils
