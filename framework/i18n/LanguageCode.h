#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace NoxUtils::I18n {

// The languages the language files can hold; files name them by these member names, spelled exactly.
// A value read from data may be none of these.
enum class LanguageCode : int {
    EN = 0,
    ZH = 1,
    TW = 2,
    RU = 3,
    ES = 4,
    PT = 5,
    FR = 6,
    DE = 7,
    JP = 8,
    KO = 9,
    ID = 10,
    TH = 11,
    AR = 12
};

// Every member, in declaration order.
const std::vector<LanguageCode>& AllLanguageCodes();
// The member name ("ZH"); the number for a value that is no member.
std::string LanguageName(LanguageCode code);
// The member of exactly that name.
bool TryParseLanguage(std::string_view name, LanguageCode& out);
// The member whose name equals `name` ignoring case ("zh" → ZH), as the command line gives it.
bool TryParseLanguageIgnoreCase(std::string_view name, LanguageCode& out);

} // namespace NoxUtils::I18n
