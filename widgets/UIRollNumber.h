#pragma once
#include "engine/core/Ref.h"
#include "framework/StringTool.h"
#include "widgets/UIRollBase.h"

#include <string>
#include <string_view>

namespace Engine {
class Text;
} // namespace Engine

namespace NoxUtils {

// A number text that rolls towards a new value instead of jumping: the score, the diamond
// counters, the settlement's score and best. It shows its value in one of the number formats,
// optionally inside a template and with a plus sign.
class UIRollNumber : public UIRollBase {
public:
    using VALUE_TYPE = StringTool::VALUE_TYPE;
    static constexpr std::string_view REPLACE_STRING = "{{0}}";

    Engine::Ref<Engine::Text> textLabel;        // the text on the same object when unset at Awake
    bool showPlusSymbol = false;                // "+" in front of values of 0 and more
    std::string formatTemplate{REPLACE_STRING}; // every "{{0}}" becomes the formatted value
    VALUE_TYPE valueType = VALUE_TYPE::INTEGER;

    // Shows `newValue` at once. A zero-length roll is started, so the end event follows on the
    // first frame the roll runs.
    void ForceSetValue(float newValue);
    // Writes the formatted value to the label, only when its text changes; never for CUSTOMER.
    void UpdateText();

    // The text of a value in a format, as this widget writes it: whole numbers in the general
    // float form ("8", "1.234568E+07"), one decimal in every K/M/B/T step, "" for CUSTOMER and
    // unknown formats.
    static std::string Format(float value, VALUE_TYPE type);

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Show() override { UpdateText(); }
};

} // namespace NoxUtils
