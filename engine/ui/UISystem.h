#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {

class Canvas;
class Component;
class DrawList;

// Turns the canvases of the loaded scenes into a draw list, answers which ray-cast
// targets lie under a point, and runs the layout controllers. Canvases and layout
// controllers register themselves while enabled.
class UISystem : public RuntimeService {
public:
    // The current runtime's, made on first use.
    static UISystem& Instance();

    // Appends the frame's interface to `list` (clear it first for a fresh frame): each
    // canvas that sorts on its own, lowest first, walked in hierarchy order.
    void BuildDrawList(DrawList& list);
    // Every ray-cast target under a canvas point, the top-most (last drawn) first.
    std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint);
    // Lays out every enabled layout group and size fitter now.
    void UpdateLayout();
    // The canvases that sort on their own, in drawing order.
    std::vector<Canvas*> SortedCanvases();

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // `controller` must implement ILayoutController.
    void RegisterLayout(Component& controller);
    void UnregisterLayout(Component& controller);

    void OnPhase(FramePhase phase) override;

private:
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<Component>> m_layouts;
};

} // namespace Engine
