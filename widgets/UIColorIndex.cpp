#include "widgets/UIColorIndex.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace NoxUtils {

namespace {

// The components of type T on `go`, or on it and below it (inactive ones too).
template <class T>
std::vector<T*> Targets(const Engine::GameObject& go, bool forEachChild) {
    if (forEachChild) return go.GetComponentsInChildren<T>(true);
    std::vector<T*> out;
    if (T* own = go.GetComponent<T>()) out.push_back(own);
    return out;
}

} // namespace

Engine::Color UIColorIndex::GetColor(int i) const {
    if (colors.empty()) return curColor;
    return colors[ClampIndex(i, static_cast<int>(colors.size()))];
}

void UIColorIndex::SetIndex(int value) {
    value = ClampIndex(value, static_cast<int>(colors.size()));
    if (value >= 0) Apply(value);
    _index = value;
}

void UIColorIndex::Apply(int i) {
    const Engine::Color c = GetColor(i);
    switch (type) {
    case TYPE::UIElement:
        for (Engine::Graphic* graphic : Targets<Engine::Graphic>(gameObject(), forEachChild))
            graphic->SetColor(c);
        break;
    case TYPE::Shadow:
        for (Engine::Shadow* shadow : Targets<Engine::Shadow>(gameObject(), forEachChild))
            shadow->SetEffectColor(c);
        break;
    case TYPE::Event:
        curColor = c;
        colorEvent.Invoke(c);
        break;
    default:
        break; // a type read from data that names none changes nothing
    }
}

} // namespace NoxUtils
