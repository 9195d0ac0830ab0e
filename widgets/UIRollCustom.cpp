/*
 * Passes the rolling value on to a slider, looked up again at each call.
 */
#include "widgets/UIRollCustom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace NoxUtils {

void UIRollCustom::UpdateComp() {
    if (compType != ComponentType::Slider) return;
    if (auto* slider = GetComponent<Engine::Slider>()) slider->SetValue(value);
}

} // namespace NoxUtils
