#include "widgets/UISliderPin.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Slider.h"

namespace NoxUtils {

void UISliderPin::Update() {
    if (!slider) return;
    Engine::RectTransform* fill = slider->fillRect();
    if (!fill) return;
    const Engine::Vector3 centre = fill->position();
    const Engine::Vector3 scale = fill->lossyScale();
    const float halfW = 0.5f * fill->rect().width * scale.x, halfH = 0.5f * fill->rect().height * scale.y;
    Engine::Vector3 p = transform().position();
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
    transform().SetPosition(p);
}

} // namespace NoxUtils
