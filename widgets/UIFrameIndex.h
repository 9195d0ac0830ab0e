#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/i18n/I18NFrameIndex.h"
#include "widgets/IUIIndex.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace NoxUtils {

// Picks a sprite from a list by index and puts it on an image, sized to the sprite unless
// the size is locked. I18NFrameIndex swaps its list when the language changes.
class UIFrameIndex : public Engine::Behaviour, public IUIIndex, public I18n::IFrameSprites {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    bool lockedSize = false;                // keep the image's size
    Engine::Ref<Engine::Image> targetImage; // the own image when unset
    int _index = 0;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    int index() const override { return _index; }
    // Clamped to the list; an empty entry leaves the image as it is.
    void SetIndex(int value) override;

    const std::vector<std::shared_ptr<Engine::Sprite>>& FrameSprites() const override { return sprites; }
    void SetFrameSprites(std::vector<std::shared_ptr<Engine::Sprite>> list) override {
        sprites = std::move(list);
    }

private:
    Engine::Image* Target() const;
};

} // namespace NoxUtils
