/*
 * Switches child objects on and off by comparing their names with the current language's name. The
 * first OnEnable subscribes to language changes, every OnEnable applies the current one, and
 * OnDestroy unsubscribes.
 */
#include "framework/i18n/I18NNode.h"

#include <cctype>

#include "engine/core/GameObject.h"

namespace NoxUtils::I18n {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

void I18NNode::OnEnable() {
    if (!_initialized) {
        _initialized = true;
        Engine::Ref<I18NNode> self(this);
        m_Token = I18N::OnLanguageChanged().Add([self](LanguageCode lang) {
            if (self) self->Apply(lang);
        });
    }
    Apply(I18N::Instance().gameLang());
}

void I18NNode::OnDestroy() {
    if (m_Token) I18N::OnLanguageChanged().Remove(m_Token);
    m_Token = 0;
}

void I18NNode::Apply(LanguageCode lang) {
    const std::string name = LanguageName(lang);
    // With ZH current, "zh" and "Zh" are both shown and "en" is hidden. If no child matches, all
    // are hidden.
    for (const auto& child : gameObject().children()) child->SetActive(EqualsIgnoreCase(child->name(), name));
}

} // namespace NoxUtils::I18n
