#include "engine/ui/UIKind.h"

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace Engine::UIKind {

uint32_t Of(const Component& c) {
    // Keyed by the address of the type's type_info; main thread only, like the canvas. The walk
    // asks for every component of every object each frame: a small table in front of the map
    // answers most of that with one look.
    struct Recent {
        const std::type_info* type = nullptr;
        uint32_t kind = 0;
    };
    static Recent recent[64];
    static std::unordered_map<const std::type_info*, uint32_t> cache;
    const std::type_info* type = &typeid(c);
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % 64];
    if (slot.type == type) return slot.kind;
    auto it = cache.find(type);
    if (it != cache.end()) {
        slot = {type, it->second};
        return it->second;
    }
    uint32_t kind = 0;
    if (dynamic_cast<const Engine::Graphic*>(&c)) kind |= Graphic;
    if (dynamic_cast<const Engine::Canvas*>(&c)) kind |= Canvas;
    if (dynamic_cast<const Engine::CanvasGroup*>(&c)) kind |= CanvasGroup;
    if (dynamic_cast<const Engine::Mask*>(&c)) kind |= Mask;
    if (dynamic_cast<const Engine::RectMask2D*>(&c)) kind |= RectMask2D;
    if (dynamic_cast<const Engine::BaseMeshEffect*>(&c)) kind |= MeshEffect;
    if (dynamic_cast<const Engine::GraphicRaycaster*>(&c)) kind |= GraphicRaycaster;
    cache.emplace(type, kind);
    slot = {type, kind};
    return kind;
}

} // namespace Engine::UIKind
