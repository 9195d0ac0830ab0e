#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace Engine {
class Sprite;
class SpriteAtlas;
} // namespace Engine

namespace NoxUtils {

// Shows a sprite of an atlas on its object's image, by name or by a number put into a name
// template, sized to the sprite unless the size is locked.
class UIAtlasFrame : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::SpriteAtlas> atlas;
    std::shared_ptr<Engine::Sprite>
        defaultSprite;                   // when set, a name the atlas lacks leaves the image as it is
    std::string atlasNameTemplate = "*"; // "*" is replaced by the index
    bool lockedSize = false;
    bool indexMode = false; // declared for templates; not read
    int indexMax = 99999;

    void Awake() override { afterAwake = true; }

    int index() const { return _index; }
    void SetIndex(int value);
    const std::string& frameName() const { return _frameName; }
    void SetFrameName(const std::string& name);
    void SetRandomIndex(int min, int max);
    void SetRandomFrameName();

private:
    void ShowFrame(const std::string& name);

    bool afterAwake = false;
    int _index = 0;
    std::string _frameName;
};

} // namespace NoxUtils
