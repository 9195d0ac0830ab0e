/*
 * Shows atlas sprites on the object's Image, picked by name, by an index put into a name template,
 * or at random. The setters all end in ShowFrame, and SetIndex and SetFrameName record their value
 * even when the sprite was not found.
 */
#include "behaviours/BhvAtlasFrame.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "framework/AtlasFrameNames.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

void BhvAtlasFrame::ShowFrame(const std::string& name) {
    const bool found = atlas && atlas->HasSprite(name);
    // With a default sprite set, a missing name leaves the image as it is; without one, the
    // image's sprite is set to null below.
    if (!found && defaultSprite) return;
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) return;
    image->SetSprite(found ? atlas->GetSprite(name) : nullptr);
}

void BhvAtlasFrame::SetIndex(int value) {
    value = Engine::Mathf::Clamp(value, 0, indexMax);
    const std::string name = AtlasFrameNames::Indexed(atlasNameTemplate, value);
    ShowFrame(name);
    _index = value;
    _frameName = name;
}

void BhvAtlasFrame::SetFrameName(const std::string& name) {
    ShowFrame(name);
    _frameName = name;
}

void BhvAtlasFrame::SetRandomIndex(int min, int max) {
    SetIndex(MyRandom::Range(min, max));
}

void BhvAtlasFrame::SetRandomFrameName() {
    if (!atlas || atlas->spriteCount() == 0) return;
    SetFrameName(AtlasFrameNames::Random(*atlas));
}

} // namespace NoxUtils
