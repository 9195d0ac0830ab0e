/*
 * Keeps a frame switcher's sprites in step with the game language. The first OnEnable finds the
 * switcher, notes its own sprites as the fallback and subscribes, and every OnEnable then applies
 * the current language. Later changes arrive through the subscription, which OnDestroy ends.
 */
#include "framework/i18n/I18NFrameIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace NoxUtils::I18n {

IFrameSprites* I18NFrameIndex::frameIndex() const {
    return dynamic_cast<IFrameSprites*>(m_FrameIndex.Get());
}

void I18NFrameIndex::OnEnable() {
    if (!_initialized) {
        _initialized = true;
        for (const auto& component : gameObject().components())
            if (dynamic_cast<IFrameSprites*>(component.get()) && !component->destroyPending()) {
                m_FrameIndex = component.get();
                break;
            }
        // This must come before the first Apply, which may replace the switcher's own set and so
        // lose the fallback.
        if (IFrameSprites* switcher = frameIndex(); switcher && _defaultSprites.empty())
            _defaultSprites = switcher->FrameSprites();
        Engine::Ref<I18NFrameIndex> self(this);
        // The subscription outlives a disable, so language changes reach a disabled component too.
        m_Token = I18N::OnLanguageChanged().Add([self](LanguageCode lang) {
            if (self) self->Apply(lang);
        });
    }
    Apply(I18N::Instance().gameLang());
}

void I18NFrameIndex::OnDestroy() {
    if (m_Token) I18N::OnLanguageChanged().Remove(m_Token);
    m_Token = 0;
}

void I18NFrameIndex::Apply(LanguageCode lang) {
    IFrameSprites* switcher = frameIndex();
    if (!switcher || _spritesList.empty()) return;
    auto it = std::find_if(_spritesList.begin(), _spritesList.end(),
                           [&](const I18NFrames& entry) { return entry.language == lang; });
    switcher->SetFrameSprites(it != _spritesList.end() ? it->image : _defaultSprites);
}

} // namespace NoxUtils::I18n
