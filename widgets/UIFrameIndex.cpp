/*
 * Shows one sprite of a list on an image, chosen by a clamped index. The index is stored even when
 * no sprite could be set.
 */
#include "widgets/UIFrameIndex.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace NoxUtils {

void UIFrameIndex::Awake() {
    if (!targetImage) targetImage = GetComponent<Engine::Image>();
}

void UIFrameIndex::OnCloned(const Engine::CloneMap& map) {
    targetImage.Remap(map);
}

Engine::Image* UIFrameIndex::Target() const {
    return targetImage ? targetImage.Get() : GetComponent<Engine::Image>();
}

void UIFrameIndex::SetIndex(int value) {
    value = ClampIndex(value, static_cast<int>(sprites.size()));
    // The lower bound keeps a negative result of ClampIndex from being used as a position in the
    // list.
    if (value >= 0 && sprites[value]) {
        if (Engine::Image* image = Target()) {
            image->SetSprite(sprites[value]);
            if (!lockedSize) image->SetNativeSize();
        }
    }
    _index = value;
}

} // namespace NoxUtils
