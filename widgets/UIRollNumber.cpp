#include "widgets/UIRollNumber.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

#include <cfloat>

namespace NoxUtils {

namespace {

// R(x), halves to even, in the general float form; a rounded -0.3 shows as 0, not -0.
std::string WholeText(float x) {
    return Engine::ToText(Engine::Mathf::Round(x) + 0.f);
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void UIRollNumber::ForceSetValue(float newValue) {
    Stop();
    value = newValue;
    _targetValue = newValue;
    Scroll();
    UpdateText();
}

void UIRollNumber::UpdateText() {
    std::string s = Format(value, valueType);
    if (formatTemplate.find(REPLACE_STRING) != std::string::npos)
        s = ReplaceAll(formatTemplate, REPLACE_STRING, s);
    if (value >= 0 && showPlusSymbol) s = "+" + s;
    if (textLabel && valueType != VALUE_TYPE::CUSTOMER && textLabel->text() != s)
        textLabel->SetText(std::move(s));
}

std::string UIRollNumber::Format(float value, VALUE_TYPE type) {
    switch (type) {
    case VALUE_TYPE::INTEGER:
        return WholeText(value);
    case VALUE_TYPE::PERCENTAGE:
        return WholeText(value * 100.f) + "%";
    case VALUE_TYPE::FIXED_2:
    case VALUE_TYPE::FIXED_1:
    case VALUE_TYPE::TIMER:
    case VALUE_TYPE::TIMER_FULL:
        return StringTool::Format(value, type);
    case VALUE_TYPE::THOUSAND_SEPARATOR:
        // Rounded first, so halves go to the even neighbour rather than away from zero.
        return StringTool::Format(Engine::Mathf::Round(value), type);
    case VALUE_TYPE::KMBT_FIXED2:
        if (value >= FLT_MAX) return "MAX";
        // The formatter abbreviates by the absolute value; negative values stay whole here.
        if (value >= 9999) return StringTool::FormatKMBT(value, "F1");
        return StringTool::Format(value, type);
    default:
        return "";
    }
}

void UIRollNumber::Awake() {
    if (!textLabel) textLabel = GetComponent<Engine::Text>();
}

void UIRollNumber::OnCloned(const Engine::CloneMap& map) {
    textLabel.Remap(map);
}

} // namespace NoxUtils
