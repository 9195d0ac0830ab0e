#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace Engine {
class Image;
class Sprite;
class SpriteAtlas;
} // namespace Engine

namespace NoxUtils {

// Shows a sprite of an atlas on its object's image, by name or by a number put into a
// name template ("coin_*" with 12 shows "coin_12").
class BhvAtlasFrame : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::SpriteAtlas> atlas;
    std::shared_ptr<Engine::Sprite>
        defaultSprite;                   // when set, a name the atlas lacks leaves the image as it is
    std::string atlasNameTemplate = "*"; // "*" is replaced by the index
    bool indexMode = false;              // declared for templates; not read
    int indexMax = 99999;

    int index() const { return _index; }
    // Clamped to [0, indexMax]; shows the templated name.
    void SetIndex(int value);
    const std::string& frameName() const { return _frameName; }
    void SetFrameName(const std::string& name);

    // index := a whole number from min to max − 1.
    void SetRandomIndex(int min, int max);
    // Shows a random sprite of the atlas.
    void SetRandomFrameName();

protected:
    void ShowFrame(const std::string& name);

private:
    int _index = 0;
    std::string _frameName;
};

} // namespace NoxUtils
