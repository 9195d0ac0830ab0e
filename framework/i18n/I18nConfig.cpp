/*
 * Turns the JSON of a settings asset into an I18nConfig, loading the named text assets on the way.
 * FromSettings starts from a config full of defaults and overwrites a field only when its value
 * could be read, so one bad field does not spoil the rest. The helpers divide the work by kind of
 * value: plain values, languages, enum names, text assets and font entries. An absent field is
 * passed over silently, while a present but unreadable one is logged through Warn.
 */
#include "framework/i18n/I18nConfig.h"

#include <spdlog/spdlog.h>

#include "engine/assets/Resources.h"

namespace NoxUtils::I18n {

namespace {

using nlohmann::json;

void Warn(const Engine::SettingsAsset& asset, const std::string& field, const json& value) {
    spdlog::warn("{}: the field {} cannot be read from {}; it keeps its default", asset.name(), field,
                 value.dump());
}

// A name's position in `names` becomes the enum value, so each table must list its names in the
// enum's order: "Bold" is at index 1 of kStyles and gives the style with value 1. Names must match
// exactly, case included. A number is cast as it stands, and on false `out` is untouched.
template <class E, size_t N>
bool EnumByName(const json& value, const char* const (&names)[N], E& out) {
    if (value.is_number_integer()) {
        out = static_cast<E>(value.get<int>());
        return true;
    }
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// Takes a number as it is, without checking that it is a member; a name has to be one that
// TryParseLanguage knows. `out` changes only on success.
bool ReadLanguage(const json& value, LanguageCode& out) {
    if (value.is_number_integer()) {
        out = static_cast<LanguageCode>(value.get<int>());
        return true;
    }
    return value.is_string() && TryParseLanguage(value.get_ref<const std::string&>(), out);
}

// A text asset named by its resource path; null for null, a missing asset or another kind of value.
std::shared_ptr<Engine::TextAsset> ReadTextAsset(const Engine::SettingsAsset& asset, const std::string& field,
                                                 const json& value) {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        Warn(asset, field, value);
        return nullptr;
    }
    return Engine::Resources::LoadText(value.get<std::string>());
}

// The conversion throws on a wrong type before anything is assigned, so `out` still holds its
// default when the warning is logged. An explicit null counts as a wrong type here, unlike in the
// text asset fields, where it means none.
template <class T>
void ReadValue(const Engine::SettingsAsset& asset, const json& object, const char* field, T& out) {
    auto it = object.find(field);
    if (it == object.end()) return;
    try {
        out = it->template get<T>();
    } catch (const json::exception&) {
        Warn(asset, field, *it);
    }
}

I18NFonts ReadFont(const Engine::SettingsAsset& asset, const json& entry) {
    static const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
    static const char* const kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    I18NFonts font;
    // A malformed entry still takes a place in customFonts, with every field at its default and
    // thus as an entry for EN.
    if (!entry.is_object()) {
        Warn(asset, "customFonts", entry);
        return font;
    }
    // The search comes first so that an absent field skips the read and the warning; the other
    // enum fields below follow the same pattern.
    if (auto it = entry.find("lang"); it != entry.end() && !ReadLanguage(*it, font.lang))
        Warn(asset, "lang", *it);
    ReadValue(asset, entry, "font", font.font);
    ReadValue(asset, entry, "customLineSpacing", font.customLineSpacing);
    ReadValue(asset, entry, "lineSpacing", font.lineSpacing);
    ReadValue(asset, entry, "customFontSizeOffset", font.customFontSizeOffset);
    ReadValue(asset, entry, "fontSizeOffsetPercent", font.fontSizeOffsetPercent);
    ReadValue(asset, entry, "fontMaxSizeOffset", font.fontMaxSizeOffset);
    ReadValue(asset, entry, "customAlignment", font.customAlignment);
    if (auto it = entry.find("alignment"); it != entry.end() && !EnumByName(*it, kAnchors, font.alignment))
        Warn(asset, "alignment", *it);
    ReadValue(asset, entry, "customFontStyle", font.customFontStyle);
    if (auto it = entry.find("fontStyle"); it != entry.end() && !EnumByName(*it, kStyles, font.fontStyle))
        Warn(asset, "fontStyle", *it);
    return font;
}

} // namespace

I18nConfig I18nConfig::FromSettings(const Engine::SettingsAsset& asset) {
    I18nConfig config;
    const json& data = asset.data();
    if (!data.is_object()) {
        spdlog::warn("{}: the settings are not an object; defaults are used", asset.name());
        return config;
    }
    if (auto it = data.find("defaultLang"); it != data.end() && !ReadLanguage(*it, config.defaultLang))
        Warn(asset, "defaultLang", *it);
    ReadValue(asset, data, "keepDebugLanguage", config.keepDebugLanguage);
    ReadValue(asset, data, "langSave", config.langSave);
    if (auto it = data.find("langWordFile"); it != data.end())
        config.langWordFile = ReadTextAsset(asset, "langWordFile", *it);
    if (auto it = data.find("langSectionFile"); it != data.end())
        config.langSectionFile = ReadTextAsset(asset, "langSectionFile", *it);
    if (auto it = data.find("textFiles"); it != data.end()) {
        if (it->is_array()) {
            // Entries that give no asset are dropped, so textFiles holds no null pointers and
            // keeps the order of the settings.
            for (const json& file : *it)
                if (auto text = ReadTextAsset(asset, "textFiles", file))
                    config.textFiles.push_back(std::move(text));
        } else if (!it->is_null()) {
            Warn(asset, "textFiles", *it);
        }
    }
    if (auto it = data.find("customFonts"); it != data.end()) {
        if (it->is_array()) {
            // Order matters when a language is listed twice, since the service announces its first
            // entry.
            for (const json& entry : *it) config.customFonts.push_back(ReadFont(asset, entry));
        } else if (!it->is_null()) {
            Warn(asset, "customFonts", *it);
        }
    }
    return config;
}

} // namespace NoxUtils::I18n
