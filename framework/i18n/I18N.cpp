/*
 * Loads game texts from table and section files into one key-to-text map per language, picks the
 * language to show and answers lookups with English as the fallback. Startup drives it: settings
 * are read, the word file creates the language maps, the section and text files add to them, and
 * then a language is chosen and passed to setLanguage, which stores it and tells the listeners.
 * Events, settings, the override and the build flag sit in one process-wide state that outlives an
 * instance, while the texts belong to the instance.
 */
#include "framework/i18n/I18N.h"

#include <algorithm>
#include <exception>

#include <spdlog/spdlog.h>

#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/csv/CsvHelper.h"
#include "framework/i18n/Format.h"

namespace NoxUtils::I18n {

using EasyCSV::CsvHelper;
using EasyCSV::CsvTable;

namespace {

// Kept outside the I18N object so that listeners can subscribe and an override can be set before
// an instance starts.
struct ServiceState {
    I18N::LanguageChange languageChanged;
    I18N::FontChange fontChanged;
    std::shared_ptr<const I18nConfig> config;
    std::optional<LanguageCode> languageOverride;
    Engine::Ref<I18N> running; // the started instance, for overrides given while it runs
#ifdef NDEBUG
    bool developmentBuild = false;
#else
    bool developmentBuild = true;
#endif
};

// Built on first use, so a static initializer in another source file can already call it.
ServiceState& State() {
    static ServiceState state;
    return state;
}

// A registered table of that name, else the asset parsed and registered with names and ids on.
std::shared_ptr<CsvTable> TableOf(const Engine::TextAsset& asset) {
    if (auto table = CsvHelper::Get(asset.name())) return table;
    return CsvHelper::Create(asset.name(), asset.text(), true, true);
}

// The returned views point into text, which must outlive them.
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the last character so that a final line without a line break is added
    // too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

void ReplaceEscapedLineBreaks(std::string& text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
}

} // namespace

I18N::LanguageChange& I18N::OnLanguageChanged() {
    return State().languageChanged;
}
I18N::FontChange& I18N::OnFontChanged() {
    return State().fontChanged;
}
const std::shared_ptr<const I18nConfig>& I18N::config() {
    return State().config;
}

bool I18N::OverrideLanguage(std::string_view lang) {
    LanguageCode code;
    if (!TryParseLanguageIgnoreCase(lang, code)) {
        spdlog::error("unknown language \"{}\"; the language stays as it is", lang);
        return false;
    }
    State().languageOverride = code;
    // The result tells whether the name was understood, not whether texts exist for it:
    // setLanguage may still fall back to English.
    if (I18N* running = State().running.Get()) running->setLanguage(code);
    return true;
}

void I18N::ClearLanguageOverride() {
    // A running instance keeps its language; the change counts at the next Startup.
    State().languageOverride.reset();
}

bool I18N::developmentBuild() {
    return State().developmentBuild;
}
void I18N::SetDevelopmentBuild(bool on) {
    State().developmentBuild = on;
}

void I18N::Awake() {
    State().running = this;
    Startup();
}

void I18N::OnDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed after the newer
    // one has started.
    if (State().running.Get() == this) State().running.Reset();
    SingletonBehaviour<I18N>::OnDestroy();
}

void I18N::Startup() {
    spdlog::debug(" 初始化！");
    auto settings = Engine::Resources::LoadSettings("config/I18nConfig");
    if (!settings)
        spdlog::error("I18N: the settings asset config/I18nConfig is missing; no texts are loaded");
    auto cfg =
        std::make_shared<const I18nConfig>(settings ? I18nConfig::FromSettings(*settings) : I18nConfig{});
    State().config = cfg;
    _keepDebugLanguage = cfg->keepDebugLanguage;
    _LangSave = cfg->langSave;
    _langWordFile = cfg->langWordFile;
    _langSectionFile = cfg->langSectionFile;
    _langFonts = cfg->customFonts;
    _useCustomFonts = !_langFonts.empty();

    _availableLangs.clear();
    _langs.clear();
    // The word file has to come first: it creates the language maps, and the other two parsers
    // skip languages that have none.
    if (_langWordFile) ParseWordFile(*_langWordFile);
    if (_langSectionFile) ParseSectionFile(*_langSectionFile);
    for (const auto& file : cfg->textFiles)
        if (file) ParseTextFile(*file);

    // An override beats the kept debug language, which beats the saved or device language.
    LanguageCode candidate = _gameLang;
    if (State().languageOverride) {
        candidate = *State().languageOverride;
    } else if (!_keepDebugLanguage) {
        const std::string text = ChooseLanguageText();
        if (!TryParseLanguage(text, candidate)) candidate = LanguageCode::EN;
    }
    // What counts is that a map exists for the language, even an empty one; without a word file
    // there is none and English is taken.
    if (!_langs.contains(candidate)) {
        _gameLang = LanguageCode::EN;
        spdlog::warn("NOT SUPPORT LANG:{} USE:{} instead", LanguageName(candidate),
                     LanguageName(LanguageCode::EN));
    } else {
        _gameLang = candidate;
    }

    try {
        setLanguage(_gameLang);
        spdlog::info("I18N: game language {}", LanguageName(_gameLang));
    } catch (const std::exception& e) {
        spdlog::error("I18N: setting the language {} failed ({}); using EN", LanguageName(_gameLang),
                      e.what());
        setLanguage(LanguageCode::EN);
    }
}

std::string I18N::ChooseLanguageText() const {
    if (_LangSave && Engine::PlayerPrefs::HasKey(GAME_LANG)) return Engine::PlayerPrefs::GetString(GAME_LANG);
    const Engine::SystemLanguage device = Engine::Application::systemLanguage();
    spdlog::debug("本机语言是:{}", Engine::SystemLanguageName(device));
    return DeviceLanguageText(device);
}

// The codes must be ones TryParseLanguage accepts, or Startup ends up with English; languages
// without a case give EN as well.
std::string DeviceLanguageText(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::Arabic:
        return "AR";
    case SystemLanguage::French:
        return "FR";
    case SystemLanguage::German:
        return "DE";
    case SystemLanguage::Indonesian:
        return "ID";
    case SystemLanguage::Japanese:
        return "JP";
    case SystemLanguage::Portuguese:
        return "PT";
    case SystemLanguage::Russian:
        return "RU";
    case SystemLanguage::Spanish:
        return "ES";
    case SystemLanguage::Thai:
        return "TH";
    case SystemLanguage::ChineseSimplified:
        return "ZH";
    case SystemLanguage::ChineseTraditional:
        return "TW";
    default:
        return "EN";
    }
}

void I18N::ParseWordFile(const Engine::TextAsset& asset) {
    auto table = TableOf(asset);
    // Creates a map for each listed code, also for languages without a column, replacing what an
    // earlier call loaded.
    for (LanguageCode code : AllLanguageCodes()) _langs[code] = TextMap{};

    struct Column {
        int index;
        LanguageCode lang;
    };
    std::vector<Column> columns;
    const auto& rows = table->RawDataList();
    if (!rows.empty()) {
        for (int c = 1; c < static_cast<int>(rows[0].size()); ++c) {
            LanguageCode code;
            if (!TryParseLanguage(rows[0][c], code)) continue;
            columns.push_back({c, code});
            if (std::find(_availableLangs.begin(), _availableLangs.end(), code) == _availableLangs.end())
                _availableLangs.push_back(code);
        }
    }
    // Texts start at row 2; row 1 is not read here. When a key occurs twice, try_emplace keeps the
    // first text.
    for (int r = 2; r < table->RowCount(); ++r) {
        const auto& cells = rows[r];
        if (cells.empty() || cells[0].empty()) continue;
        // A row that stops before a language's column has no text in that language (an empty cell
        // is an empty text), so the key falls back to English there.
        for (const Column& column : columns)
            if (column.index < static_cast<int>(cells.size()))
                _langs[column.lang].try_emplace(cells[0], cells[column.index]);
    }
}

void I18N::ParseSectionFile(const Engine::TextAsset& asset) {
    std::string section;
    for (std::string_view line : NonEmptyLines(asset.text())) {
        if (line.front() == '^') {
            // The key keeps its leading ^, so lookups must include it.
            section = std::string(line);
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view langName = line.substr(0, tab);
        std::string_view text = line.substr(tab + 1);
        // Anything after a second tab is cut off: EN, tab, Hello, tab, note stores Hello.
        text = text.substr(0, text.find('\t'));
        LanguageCode code;
        if (langName.empty() || text.empty() || !TryParseLanguage(langName, code)) continue;
        auto it = _langs.find(code);
        if (it == _langs.end()) continue;
        // Unlike in the word file, a later text replaces an earlier one here, including one that
        // came from the word file.
        it->second.insert_or_assign(section, std::string(text));
    }
}

void I18N::ParseTextFile(const Engine::TextAsset& asset) {
    auto table = TableOf(asset);
    const int idColumn = table->GetColumnByName("id");
    const int keyColumn = table->GetColumnByName("key");
    const auto& rows = table->RawDataList();
    if (rows.empty()) return;

    struct Column {
        int index;
        LanguageCode lang;
        std::string name;
    };
    std::vector<Column> columns;
    // Row 0 holds property names and row 1 languages, so columns sharing a name can give one
    // property in several languages under the same key.
    for (int c = 0; c < static_cast<int>(rows[0].size()); ++c) {
        if (c == idColumn || c == keyColumn) continue;
        LanguageCode code;
        if (!TryParseLanguage(table->Read(1, c), code) || !_langs.contains(code)) continue;
        columns.push_back({c, code, rows[0][c]});
    }
    const std::string& tableName = asset.name();
    for (int r = 2; r < table->RowCount(); ++r) {
        // A missing column reads as "" (Read gives "" for a negative column).
        const std::string& id = table->Read(r, idColumn);
        const std::string& key = table->Read(r, keyColumn);
        for (const Column& column : columns) {
            const std::string& text = table->Read(r, column.index);
            // Each text is stored under both its id and its key: in table Item, id 12 and key
            // sword with a column called name give Item.12.name and Item.sword.name.
            if (!id.empty()) AddText(column.lang, tableName + "." + id + "." + column.name, text);
            if (!key.empty()) AddText(column.lang, tableName + "." + key + "." + column.name, text);
        }
    }
}

void I18N::AddText(LanguageCode lang, std::string key, const std::string& text) {
    auto& texts = _langs[lang];
    // The first text stays, so a text file cannot replace what an earlier file loaded.
    if (texts.contains(key)) {
        if (developmentBuild()) spdlog::warn("{} 重复添加", key);
        return;
    }
    texts.emplace(std::move(key), text);
}

const I18N::TextMap* I18N::Texts(LanguageCode code) const {
    auto it = _langs.find(code);
    return it == _langs.end() ? nullptr : &it->second;
}

std::string I18N::GetValue(std::string_view key, const std::vector<std::string>& parameters,
                           std::string_view defText) const {
    std::string text;
    const TextMap* current = Texts(_gameLang);
    auto found = current ? current->find(key) : TextMap::const_iterator{};
    if (current && found != current->end()) {
        // A text found in the current language is taken even when empty; the English one below has
        // to be non-empty.
        text = found->second;
    } else {
        if (key.empty()) return {};
        const TextMap* english = Texts(LanguageCode::EN);
        auto fallback = english ? english->find(key) : TextMap::const_iterator{};
        if (!english || fallback == english->end() || fallback->second.empty()) {
            // A missing key yields the default text when developmentBuild is off, and a visible
            // red marker with the key when it is on.
            if (!developmentBuild()) return std::string(defText);
            spdlog::warn("{}is not find, use default:{}", key, defText);
            return "#<color=red>" + std::string(key) + "</color>";
        }
        text = fallback->second;
    }
    // Line breaks are replaced before the parameters go in, so a backslash and n inside a
    // parameter stay. Without parameters no formatting runs, and doubled braces stay doubled.
    ReplaceEscapedLineBreaks(text);
    if (!parameters.empty()) text = FormatList(text, parameters);
    return text;
}

std::string I18N::GetValue(std::string_view tableName, std::string_view key, std::string_view propertyName,
                           std::string_view defText) const {
    std::string fullKey;
    fullKey.reserve(tableName.size() + key.size() + propertyName.size() + 2);
    fullKey.append(tableName).append(".").append(key).append(".").append(propertyName);
    std::string text = GetValue(fullKey, defText);
    // Here an empty result also becomes defText, which the lookup by plain key does not do for a
    // found empty text.
    return text.empty() ? std::string(defText) : text;
}

std::string I18N::GetValue(std::string_view tableName, int mId, std::string_view propertyName,
                           std::string_view defText) const {
    return GetValue(tableName, std::string_view(Engine::ToText(mId)), propertyName, defText);
}

// Looks at the current language alone, so it can be false for a key that GetValue answers in
// English.
bool I18N::HasKey(std::string_view key) const {
    const TextMap* current = Texts(_gameLang);
    return current && current->find(key) != current->end();
}

void I18N::setLanguage(LanguageCode langCode) {
    // With the debug language kept, a language without a map is accepted too; lookups then fall
    // through to English.
    if (_keepDebugLanguage) {
        _gameLang = langCode;
        spdlog::info("Using Game language,{}", LanguageName(langCode));
    } else if (_langs.contains(langCode)) {
        _gameLang = langCode;
    } else {
        spdlog::error("Language {} not recognized! Using default language.", LanguageName(langCode));
        _gameLang = LanguageCode::EN;
    }
    // Stored even with _LangSave off; that flag decides in ChooseLanguageText whether the value is
    // read back. Listeners run after _gameLang has changed, so their lookups already use the new
    // language.
    Engine::PlayerPrefs::SetString(GAME_LANG, LanguageName(_gameLang));
    OnLanguageChanged().Invoke(_gameLang);
    if (_useCustomFonts) {
        // Cleared first, so a language without a font entry sends null to the listeners instead of
        // the previous font.
        _currentCustomFont.reset();
        auto it = std::find_if(_langFonts.begin(), _langFonts.end(),
                               [&](const I18NFonts& entry) { return entry.lang == _gameLang; });
        if (it != _langFonts.end()) _currentCustomFont = *it;
        OnFontChanged().Invoke(customFont());
    }
}

void I18N::setLanguage(std::string_view langCode) {
    LanguageCode code;
    if (!TryParseLanguage(langCode, code)) {
        spdlog::error("Language {} not recognized! Using default language.", langCode);
        code = LanguageCode::EN;
    }
    setLanguage(code);
}

// The pointer leads into a member that setLanguage resets, so fetch it again after a language
// change.
const I18NFonts* I18N::customFont() const {
    return _useCustomFonts && _currentCustomFont ? &*_currentCustomFont : nullptr;
}

std::vector<std::string> I18N::Keys(LanguageCode code) const {
    std::vector<std::string> keys;
    if (const TextMap* texts = Texts(code))
        for (const auto& [key, text] : *texts) keys.push_back(key);
    // Sorted so that the result does not depend on the map's own order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace NoxUtils::I18n
