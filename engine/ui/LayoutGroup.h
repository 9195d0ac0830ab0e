#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// The base of the components that place their children (the active ones that do not
// ignore layout) inside their own rectangle, less the padding; the children's block is
// aligned by childAlignment. A placed child is anchored to the group's top-left corner.
// As a layout element, a group asks for the room its children need.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& p) { m_Padding = p; }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a) { m_ChildAlignment = a; }

    float minWidth() const override { return CalculateInput(0).min; }
    float preferredWidth() const override { return CalculateInput(0).preferred; }
    float flexibleWidth() const override { return CalculateInput(0).flexible; }
    float minHeight() const override { return CalculateInput(1).min; }
    float preferredHeight() const override { return CalculateInput(1).preferred; }
    float flexibleHeight() const override { return CalculateInput(1).flexible; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    // What the group needs along an axis, computed from its children as they are now.
    virtual Sizes CalculateInput(int axis) const = 0;

    std::vector<RectTransform*> RectChildren() const;
    // Where a block of `required` units (padding not included) starts along an axis.
    float GetStartOffset(int axis, float required) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at `pos` from the group's top-left along an axis (x right, y down),
    // keeping or setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

} // namespace Engine
