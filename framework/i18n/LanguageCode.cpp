/*
 * Converts between language codes and their names through one table, in which a code's number is
 * the index of its name.
 */
#include "framework/i18n/LanguageCode.h"

#include <cctype>

#include "engine/math/Mathf.h"

namespace NoxUtils::I18n {

namespace {

// The order must follow the enum's values: ZH is 1, so "ZH" stands at index 1. A new member needs
// its name here at the same position.
constexpr const char* kNames[] = {"EN", "ZH", "TW", "RU", "ES", "PT", "FR",
                                  "DE", "JP", "KO", "ID", "TH", "AR"};
constexpr int kCount = static_cast<int>(std::size(kNames));

} // namespace

const std::vector<LanguageCode>& AllLanguageCodes() {
    static const std::vector<LanguageCode> all = [] {
        std::vector<LanguageCode> codes;
        for (int i = 0; i < kCount; ++i) codes.push_back(static_cast<LanguageCode>(i));
        return codes;
    }();
    return all;
}

std::string LanguageName(LanguageCode code) {
    const int i = static_cast<int>(code);
    return i >= 0 && i < kCount ? kNames[i] : Engine::ToText(i);
}

bool TryParseLanguage(std::string_view name, LanguageCode& out) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<LanguageCode>(i);
            return true;
        }
    return false;
}

bool TryParseLanguageIgnoreCase(std::string_view name, LanguageCode& out) {
    std::string upper(name);
    // Raising the case is enough because every name in the table is in capitals. `out` is left
    // alone when nothing matches.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return TryParseLanguage(upper, out);
}

} // namespace NoxUtils::I18n
