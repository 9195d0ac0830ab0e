#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace NoxUtils {

// Shows one sprite of a list on its object's image, chosen by index.
class BhvSpriteIndex : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    int index() const { return _index; }
    // Clamped to the list; an empty entry shows no sprite.
    void SetIndex(int value);

private:
    void Show(int i);

    Engine::Ref<Engine::Image> spriteRenderer;
    int _index = 0;
};

} // namespace NoxUtils
