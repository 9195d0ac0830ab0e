/*
 * Finds or adds the typing component on a label and forwards each call to it, keeping no state of
 * its own.
 */
#include "widgets/UITextTypeUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace NoxUtils {

UITextType& UITextTypeUtility::TypeOf(Engine::Text& label) {
    if (auto* type = label.GetComponent<UITextType>()) return *type;
    return label.gameObject().AddComponent<UITextType>();
}

void UITextTypeUtility::TypeText(Engine::Text& label, const std::string& text, float speed,
                                 UITextType::OnComplete onComplete) {
    UITextType& type = TypeOf(label);
    type.SetText(text, speed);
    // Set on each call, even when empty, so that a callback from an earlier text does not fire for
    // this one.
    type.SetOnComplete(std::move(onComplete));
}

bool UITextTypeUtility::IsSkipable(Engine::Text& label) {
    return TypeOf(label).IsSkipable();
}

void UITextTypeUtility::SkipTypeText(Engine::Text& label) {
    TypeOf(label).SkipTypeText();
}

} // namespace NoxUtils
