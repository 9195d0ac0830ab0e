#pragma once
#include <cstdint>

namespace Engine {

class Component;

// What the canvas walk needs to know about a component, looked up once per component
// type instead of by a chain of dynamic_casts on every object every frame. A component
// of a kind can be static_cast to that class.
namespace UIKind {

enum : uint32_t {
    Graphic = 1u << 0,
    Canvas = 1u << 1,
    CanvasGroup = 1u << 2,
    Mask = 1u << 3,
    RectMask2D = 1u << 4,
    MeshEffect = 1u << 5,
    GraphicRaycaster = 1u << 6,
};

uint32_t Of(const Component& component);

} // namespace UIKind

} // namespace Engine
