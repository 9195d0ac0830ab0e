#include "behaviours/BhvAtlasFrame.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

namespace {

std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

std::string ReplaceStar(const std::string& pattern, const std::string& with) {
    std::string out;
    for (char c : pattern) {
        if (c == '*')
            out += with;
        else
            out += c;
    }
    return out;
}

} // namespace

void BhvAtlasFrame::ShowFrame(const std::string& name) {
    const bool found = atlas && atlas->HasSprite(name);
    if (!found && defaultSprite) return;
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) return;
    image->SetSprite(found ? atlas->GetSprite(name) : nullptr);
}

void BhvAtlasFrame::SetIndex(int value) {
    value = Engine::Mathf::Clamp(value, 0, indexMax);
    const std::string name = ReplaceStar(atlasNameTemplate, std::to_string(value));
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
    const auto names = atlas->SpriteNames();
    SetFrameName(WithoutClone(names[MyRandom::Range(0, static_cast<int>(names.size()))]));
}

} // namespace NoxUtils
