#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/i18n/LanguageCode.h"

namespace NoxUtils::I18n {

// The font settings of one language. The service only picks the entry of the current language and
// announces it; applying them is left to whoever listens.
struct I18NFonts {
    LanguageCode lang = LanguageCode::EN;
    std::string font; // the font file
    bool customLineSpacing = false;
    float lineSpacing = 1;
    bool customFontSizeOffset = false;
    int fontSizeOffsetPercent = 0;
    bool fontMaxSizeOffset = false;
    bool customAlignment = false;
    Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;
    bool customFontStyle = false;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
};

// The localization settings asset ("config/I18nConfig"). In JSON the text assets are resource paths
// ("i18n/LangWords") or null, languages are member names ("ZH") or numbers, and each font entry is an
// object with the fields of I18NFonts (alignment and style by name, "UpperLeft", "Bold").
struct I18nConfig {
    LanguageCode defaultLang = LanguageCode::EN; // not read by the service: its fallback is always EN
    bool keepDebugLanguage = false;
    std::shared_ptr<Engine::TextAsset> langWordFile;
    std::shared_ptr<Engine::TextAsset> langSectionFile;
    std::vector<std::shared_ptr<Engine::TextAsset>> textFiles; // the CSV-list files
    bool langSave = false;
    std::vector<I18NFonts> customFonts;

    // Reads the fields from a settings asset, loading the text assets it names. Absent or malformed
    // fields keep their defaults (with a warning for the malformed ones).
    static I18nConfig FromSettings(const Engine::SettingsAsset& asset);
};

// Per-language assets kept by components and screens.
struct I18NStrings {
    LanguageCode language = LanguageCode::EN;
    std::string text;
};
struct I18NSprites {
    LanguageCode language = LanguageCode::EN;
    std::shared_ptr<Engine::Sprite> image;
};
struct I18NFrames {
    LanguageCode language = LanguageCode::EN;
    std::vector<std::shared_ptr<Engine::Sprite>> image;
};
struct I18NSounds {
    LanguageCode language = LanguageCode::EN;
    std::shared_ptr<Engine::AudioClip> clip;
};

} // namespace NoxUtils::I18n
