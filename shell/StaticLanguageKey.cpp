/*
 * Keeps a label in step with the language by subscribing in Awake, unsubscribing in OnDestroy and
 * looking the text up in Refresh.
 */
#include "shell/StaticLanguageKey.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/I18N.h"

namespace Block {

void StaticLanguageKey::Awake() {
    if (!m_token)
        m_token = NoxUtils::I18n::I18N::OnLanguageChanged().Add(
            [this](NoxUtils::I18n::LanguageCode) { Refresh(); });
    Refresh();
}

void StaticLanguageKey::OnDestroy() {
    // The listener captures a bare this, so it must not outlive the component.
    if (m_token) NoxUtils::I18n::I18N::OnLanguageChanged().Remove(m_token);
    m_token = 0;
}

void StaticLanguageKey::Refresh() {
    if (key.empty()) return;
    if (Engine::Text* text = gameObject().GetComponent<Engine::Text>())
        text->SetText(ConfigManager::Instance().GetKey(key));
}

} // namespace Block
