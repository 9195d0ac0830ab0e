/*
 * Clamps the index to the list and looks the raw image up at each call, so no reference needs
 * remapping in a copy.
 */
#include "behaviours/BhvTextureIndex.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RawImage.h"

namespace NoxUtils {

void BhvTextureIndex::SetIndex(int value) {
    if (textures.empty()) {
        _index = 0;
        return;
    }
    value = Engine::Mathf::Clamp(value, 0, static_cast<int>(textures.size()) - 1);
    _index = value;
    // The index has already changed, even if nothing can be shown.
    if (auto* image = GetComponent<Engine::RawImage>(); image && textures[value])
        image->SetTexture(textures[value]);
}

} // namespace NoxUtils
