#include "engine/ui/UIKind.h"

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <typeinfo>
#include <unordered_map>

namespace Engine::UIKind {

uint32_t Of(const Component& c) {
    // Keyed by the address of the type's type_info; main thread only, like the canvas.
    static std::unordered_map<const std::type_info*, uint32_t> cache;
    const std::type_info* type = &typeid(c);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    uint32_t kind = 0;
    if (dynamic_cast<const Engine::Graphic*>(&c)) kind |= Graphic;
    if (dynamic_cast<const Engine::Canvas*>(&c)) kind |= Canvas;
    if (dynamic_cast<const Engine::CanvasGroup*>(&c)) kind |= CanvasGroup;
    if (dynamic_cast<const Engine::Mask*>(&c)) kind |= Mask;
    if (dynamic_cast<const Engine::RectMask2D*>(&c)) kind |= RectMask2D;
    if (dynamic_cast<const Engine::BaseMeshEffect*>(&c)) kind |= MeshEffect;
    if (dynamic_cast<const Engine::GraphicRaycaster*>(&c)) kind |= GraphicRaycaster;
    cache.emplace(type, kind);
    return kind;
}

} // namespace Engine::UIKind
