#pragma once
#include <string>

#include "widgets/UITextType.h"

namespace Engine {
class Text;
}

namespace NoxUtils {

// Typewriter operations on any label: each uses the label's UITextType, adding one when it
// has none.
class UITextTypeUtility {
public:
    static void TypeText(Engine::Text& label, const std::string& text, float speed = -1,
                         UITextType::OnComplete onComplete = {});
    static bool IsSkipable(Engine::Text& label);
    static void SkipTypeText(Engine::Text& label);

private:
    static UITextType& TypeOf(Engine::Text& label);
};

} // namespace NoxUtils
