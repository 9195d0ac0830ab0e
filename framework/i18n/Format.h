#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"

namespace NoxUtils::I18n {

// Composite formatting of texts: "{0}" takes argument 0, "{1,5}" pads argument 1 on the left to five
// characters ("{1,-5}" on the right), "{0:F2}" is taken as "{0}" (arguments arrive as text), and "{{"
// and "}}" stand for single braces. A brace that opens no valid item, or an item naming an argument
// that is not given, makes the format bad.

// The formatted text, or false with the reason when the format is bad.
bool TryFormat(std::string_view format, const std::vector<std::string>& args, std::string& out,
               std::string& error);

// The formatted text; a bad format is logged and the format text comes back as it is.
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

// An argument's text: strings as they are, numbers in their default text form (30, 0.5, 1.5E+07)
// whatever the machine's locale, bools as "True" / "False".
inline std::string FormatArg(std::string_view text) {
    return std::string(text);
}
inline std::string FormatArg(const char* text) {
    return text ? std::string(text) : std::string();
}
inline std::string FormatArg(const std::string& text) {
    return text;
}
inline std::string FormatArg(bool value) {
    return value ? "True" : "False";
}
inline std::string FormatArg(char value) {
    return std::string(1, value);
}
template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>) std::string
    FormatArg(N value) {
    if constexpr (std::is_floating_point_v<N>) {
        if constexpr (std::is_same_v<N, float>)
            return Engine::ToText(value);
        else
            return Engine::ToText(static_cast<double>(value));
    } else if constexpr (sizeof(N) <= sizeof(int) && std::is_signed_v<N>)
        return Engine::ToText(static_cast<int>(value));
    else if constexpr (std::is_unsigned_v<N> && sizeof(N) == 8)
        return std::to_string(value);
    else
        return Engine::ToText(static_cast<long long>(value));
}

// FormatList with each argument turned into text by FormatArg: Format(GetKey("day"), day + 1).
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<std::string>{FormatArg(args)...});
}

} // namespace NoxUtils::I18n
