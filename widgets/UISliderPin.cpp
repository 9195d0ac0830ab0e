/*
 * Computes the world position of the fill's moving end in PinPosition, which Update applies and
 * NextChangeIn compares with the present position. Both use the same calculation, so once the pin
 * is in place no further change is reported until the fill moves.
 */
#include "widgets/UISliderPin.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Slider.h"

namespace NoxUtils {

bool UISliderPin::PinPosition(Engine::Vector3& p) const {
    if (!slider) return false;
    Engine::RectTransform* fill = slider->fillRect();
    if (!fill) return false;
    const Engine::Vector3 centre = fill->position();
    const Engine::Vector3 scale = fill->lossyScale();
    // A fill at x 100, 40 wide with a scale of 2, ends at 140 for LeftToRight and at 60 for
    // RightToLeft.
    const float halfW = 0.5f * fill->rect().width * scale.x, halfH = 0.5f * fill->rect().height * scale.y;
    // Starting from the pin's own position keeps the axis across the slider and the depth
    // unchanged.
    p = transform().position();
    switch (slider->direction()) {
    case Engine::Slider::Direction::LeftToRight:
        p.x = centre.x + halfW;
        break;
    case Engine::Slider::Direction::RightToLeft:
        p.x = centre.x - halfW;
        break;
    case Engine::Slider::Direction::BottomToTop:
        p.y = centre.y + halfH;
        break;
    case Engine::Slider::Direction::TopToBottom:
        p.y = centre.y - halfH;
        break;
    }
    return true;
}

void UISliderPin::Update() {
    Engine::Vector3 p;
    if (PinPosition(p)) transform().SetPosition(p);
}

double UISliderPin::NextChangeIn() const {
    Engine::Vector3 p;
    return PinPosition(p) && p != transform().position() ? 0 : kNever;
}

} // namespace NoxUtils
