#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "framework/SingletonBehaviour.h"
#include "framework/i18n/I18nConfig.h"
#include "framework/i18n/LanguageCode.h"

namespace NoxUtils::I18n {

// The text-localization service. When it is made (on first use of Instance()) it reads the settings
// asset "config/I18nConfig", loads the word file, the section file and the CSV-list files into one map
// per language from text key to text, chooses the game language and announces it.
//
// Word file (CSV): row 0 names the languages of columns 1 on, row 1 is free for comments, rows 2 on
// hold a key in column 0 and its texts (the first row of a repeated key wins; a row that ends before
// a language's column has no text in that language).
// Section file (plain text): a line beginning with "^" starts a section and is the key of the lines
// after it; every other line is "<language>\t<text>".
// CSV-list file: columns "id" and "key" name the rows, row 1 names each other column's language, and
// every cell is stored under "<table>.<id>.<column>" and "<table>.<key>.<column>".
//
// The language is the one given on the command line (OverrideLanguage), else the stored
// "game_language" when the settings say to keep it, else the device's; EN when that one is not loaded.
// Main thread only.
class I18N : public SingletonBehaviour<I18N> {
public:
    using LanguageChange = Engine::Event<LanguageCode>;
    using FontChange = Engine::Event<const I18NFonts*>; // null when the language has no font entry

    static constexpr const char* GAME_LANG = "game_language";
    static inline LanguageCode _defaultLang = LanguageCode::EN;

    // Raised after every language change (start-up included).
    static LanguageChange& OnLanguageChanged();
    // Raised after a language change when the settings list custom fonts.
    static FontChange& OnFontChanged();
    // The settings loaded by the last start-up; null before the first.
    static const std::shared_ptr<const I18nConfig>& config();

    // The language the app was asked for on its command line ("zh", "en", or any member name in any
    // case). It wins over the stored and the device language at start-up, and when the service is
    // already running the language changes at once. False (and nothing changes) for an unknown name.
    static bool OverrideLanguage(std::string_view lang);
    static void ClearLanguageOverride();

    // Whether missing texts show their key in red and repeated CSV-list keys are warned about;
    // on in debug builds.
    static bool developmentBuild();
    static void SetDevelopmentBuild(bool on);

    // The text of `key` in the current language; else its English text; else (development build)
    // "#<color=red>key</color>" or (release) `defText`. An empty key that is not there gives "".
    // "\n" written as backslash and n becomes a line break, and with `parameters` the text is a
    // format of them ({0}, {1} …; a bad format shows the text as it is).
    std::string GetValue(std::string_view key, const std::vector<std::string>& parameters,
                         std::string_view defText) const;
    std::string GetValue(std::string_view key) const { return GetValue(key, {}, {}); }
    std::string GetValue(std::string_view key, std::string_view defText) const {
        return GetValue(key, {}, defText);
    }
    // The text stored for a CSV-list cell: key "<tableName>.<key>.<propertyName>"; `defText` when empty.
    std::string GetValue(std::string_view tableName, std::string_view key, std::string_view propertyName,
                         std::string_view defText) const;
    // The same with a numeric row id (distinct from the text one by its int parameter).
    std::string GetValue(std::string_view tableName, int mId, std::string_view propertyName,
                         std::string_view defText) const;

    // Whether the current language has `key`.
    bool HasKey(std::string_view key) const;

    // Makes `langCode` the language (EN, with an error, when it is not loaded, unless the settings
    // keep a debug language), stores it under "game_language", raises OnLanguageChanged and, with
    // custom fonts, OnFontChanged with the language's first font entry.
    void setLanguage(LanguageCode langCode);
    // The member of exactly that name; an unknown name is logged and gives EN.
    void setLanguage(std::string_view langCode);

    LanguageCode gameLang() const { return _gameLang; }
    bool isDebugLanguage() const { return _keepDebugLanguage; }
    bool useCustomFonts() const { return _useCustomFonts; }
    const I18NFonts* customFont() const; // null unless custom fonts are used and one matches
    const std::vector<LanguageCode>& availableLangs() const { return _availableLangs; }
    // Whether texts were loaded for that language.
    bool HasLanguage(LanguageCode code) const { return _langs.contains(code); }
    // Every key of a language, for checks and tools; empty when the language is not loaded.
    std::vector<std::string> Keys(LanguageCode code) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextMap = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    void Startup();
    void ParseWordFile(const Engine::TextAsset& asset);
    void ParseSectionFile(const Engine::TextAsset& asset);
    void ParseTextFile(const Engine::TextAsset& asset);
    void AddText(LanguageCode lang, std::string key, const std::string& text);
    std::string ChooseLanguageText() const;
    const TextMap* Texts(LanguageCode code) const;

    bool _keepDebugLanguage = false;
    bool _LangSave = false;
    std::map<LanguageCode, TextMap> _langs;
    LanguageCode _gameLang = LanguageCode::EN;
    std::shared_ptr<Engine::TextAsset> _langWordFile;
    std::shared_ptr<Engine::TextAsset> _langSectionFile;
    std::vector<LanguageCode> _availableLangs;
    bool _useCustomFonts = false;
    std::optional<I18NFonts> _currentCustomFont;
    std::vector<I18NFonts> _langFonts;
};

// The language text for a device language: "ZH" for simplified Chinese, "TW" for traditional, the
// matching member for Arabic, French, German, Indonesian, Japanese, Portuguese, Russian, Spanish and
// Thai, and "EN" for any other (Chinese without a script and Korean included).
std::string DeviceLanguageText(Engine::SystemLanguage language);

} // namespace NoxUtils::I18n
