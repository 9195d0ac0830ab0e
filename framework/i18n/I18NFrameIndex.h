#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/i18n/I18N.h"
#include "framework/i18n/I18nConfig.h"

namespace NoxUtils::I18n {

// What I18NFrameIndex needs of a frame switcher: its sprite set. The widget kit's UIFrameIndex
// provides it, so that this layer does not depend on the widgets.
class IFrameSprites {
public:
    virtual ~IFrameSprites() = default;
    virtual const std::vector<std::shared_ptr<Engine::Sprite>>& FrameSprites() const = 0;
    virtual void SetFrameSprites(std::vector<std::shared_ptr<Engine::Sprite>> sprites) = 0;
};

// Gives the frame switcher on its object the sprite set of the current language: the first entry of
// _spritesList for it, else _defaultSprites (the switcher's own set unless the template gave one).
// With an empty _spritesList it changes nothing. The shown frame is not redrawn.
class I18NFrameIndex : public Engine::Behaviour {
public:
    I18NFrameIndex() = default;
    I18NFrameIndex(const I18NFrameIndex& other)
        : Behaviour(other), _defaultSprites(other._defaultSprites), _spritesList(other._spritesList) {}

    std::vector<std::shared_ptr<Engine::Sprite>> _defaultSprites;
    std::vector<I18NFrames> _spritesList;

    void OnEnable() override;
    void OnDestroy() override;

    IFrameSprites* frameIndex() const;

private:
    void Apply(LanguageCode lang);

    Engine::Ref<Engine::Component> m_FrameIndex; // the switcher, as a component of this object
    bool _initialized = false;
    I18N::LanguageChange::Token m_Token = 0;
};

} // namespace NoxUtils::I18n
