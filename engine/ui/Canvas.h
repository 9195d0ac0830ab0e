#pragma once
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace Engine {

// The surface the interface is drawn on. A root canvas (no canvas above it) covers the
// reference area of 1080 × 1920 canvas units with its origin at the centre, x right and
// y up. Canvases that sort on their own (roots, and nested ones with override sorting)
// draw ordered by sorting layer ("Default" < "UI" < "PopUp"), then sorting order, then
// hierarchy order; a nested canvas without override sorting draws inside its parent
// canvas, in hierarchy order.
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The top-most canvas it draws within (itself when it is a root).
    Canvas* rootCanvas() const;
    // A root, or a nested canvas with override sorting.
    bool sortsOnItsOwn() const { return m_OverrideSorting || isRootCanvas(); }
    // The canvas whose layer and order it draws with.
    const Canvas& sortingCanvas() const;

    // 0 for "Default" and unknown names, 1 for "UI", 2 for "PopUp".
    static int SortingLayerIndex(std::string_view name);
    int sortingLayerIndex() const { return SortingLayerIndex(m_SortingLayerName); }

    // Puts a root canvas on the reference area; the UI system does this every frame.
    void DriveRootTransform();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
};

} // namespace Engine
