#pragma once
#include "widgets/UIRollBase.h"

#include <cstdint>

namespace NoxUtils {

// The rolling of UIRollNumber without a text: the value drives a slider on the same object.
class UIRollCustom : public UIRollBase {
public:
    enum class ComponentType : std::int32_t { Text = 0, Slider = 1 };

    ComponentType compType = ComponentType::Text; // Text shows nothing

    // Sets the slider's value when compType is Slider and the object has one.
    void UpdateComp();

protected:
    void Show() override { UpdateComp(); }
};

} // namespace NoxUtils
