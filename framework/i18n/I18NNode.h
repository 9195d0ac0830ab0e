#pragma once
#include "engine/core/Behaviour.h"
#include "framework/i18n/I18N.h"

namespace NoxUtils::I18n {

// Shows the direct child named after the current language (ignoring case: "zh" for ZH) and hides
// the other children, following every language change.
class I18NNode : public Engine::Behaviour {
public:
    I18NNode() = default;
    I18NNode(const I18NNode& other) : Behaviour(other) {} // a copy subscribes on its own

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply(LanguageCode lang);

    bool _initialized = false;
    I18N::LanguageChange::Token m_Token = 0;
};

} // namespace NoxUtils::I18n
