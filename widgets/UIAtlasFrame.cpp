/*
 * Turns an index or a name into an atlas sprite on the object's image. The index setters build a
 * name from the template, and every route ends in ShowFrame.
 */
#include "widgets/UIAtlasFrame.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "framework/AtlasFrameNames.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

void UIAtlasFrame::ShowFrame(const std::string& name) {
    const bool found = atlas && atlas->HasSprite(name);
    // Without a default sprite, a missing name goes on to clear the image instead.
    if (!found && defaultSprite) return;
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) return;
    auto sprite = found ? atlas->GetSprite(name) : nullptr;
    image->SetSprite(sprite);
    // Before Awake the object keeps the size it already has.
    if (sprite && afterAwake && !lockedSize) image->SetNativeSize();
}

void UIAtlasFrame::SetIndex(int value) {
    value = Engine::Mathf::Clamp(value, 0, indexMax);
    const std::string name = AtlasFrameNames::Indexed(atlasNameTemplate, value);
    // The index and name are recorded even when no sprite was found.
    ShowFrame(name);
    _index = value;
    _frameName = name;
}

void UIAtlasFrame::SetFrameName(const std::string& name) {
    ShowFrame(name);
    _frameName = name;
}

void UIAtlasFrame::SetRandomIndex(int min, int max) {
    SetIndex(MyRandom::Range(min, max));
}

void UIAtlasFrame::SetRandomFrameName() {
    if (!atlas || atlas->spriteCount() == 0) return;
    SetFrameName(AtlasFrameNames::Random(*atlas));
}

} // namespace NoxUtils
