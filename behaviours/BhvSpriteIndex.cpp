/*
 * Keeps a clamped index into the sprite list and puts the chosen sprite on the image found in
 * Awake.
 */
#include "behaviours/BhvSpriteIndex.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace NoxUtils {

void BhvSpriteIndex::Awake() {
    spriteRenderer = GetComponent<Engine::Image>();
    // An index set before this point had no image to appear on, so it is shown now.
    Show(_index);
}

void BhvSpriteIndex::OnCloned(const Engine::CloneMap& map) {
    spriteRenderer.Remap(map);
}

void BhvSpriteIndex::SetIndex(int value) {
    if (sprites.empty()) {
        _index = 0;
        return;
    }
    // With three sprites, 7 becomes 2 and -1 becomes 0.
    value = Engine::Mathf::Clamp(value, 0, static_cast<int>(sprites.size()) - 1);
    Show(value);
    _index = value;
}

void BhvSpriteIndex::Show(int i) {
    if (!spriteRenderer || sprites.empty() || i < 0 || i >= static_cast<int>(sprites.size())) return;
    spriteRenderer->SetSprite(sprites[i]);
}

} // namespace NoxUtils
