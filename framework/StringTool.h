#pragma once
#include <regex>
#include <string>

namespace NoxUtils {

// Number texts for the UI: rounded integers, fixed decimals, timers, percentages,
// K/M/B/T abbreviations, thousand separators; and English rank suffixes.
class StringTool {
public:
    enum class VALUE_TYPE {
        INTEGER = 0,
        FIXED_2 = 1,
        TIMER = 2,
        TIMER_FULL = 3,
        PERCENTAGE = 4,
        KMBT_FIXED2 = 5,
        THOUSAND_SEPARATOR = 6,
        FIXED_1 = 7,
        CUSTOMER = 8,
    };

    // "61:40" (total minutes, seconds) or, full, "1:01:40" (hours, minutes, seconds).
    static std::string ParseTimer(float timer, bool isFullTimer);
    // The value as `type` says, with a "+" in front when `showSymbol` and it is 0 or more.
    // Unknown types (CUSTOMER included) give "".
    static std::string Format(float value, VALUE_TYPE type, bool showSymbol = false);
    // The K/M/B/T abbreviation of the absolute value, the divided value written with the
    // numeric `format` ("F2", "N1", "0.##", "#,##0.0"), and a "+" when `showSymbol` and it is positive.
    static std::string FormatKMBT(double _value, const std::string& format, bool showSymbol = false);
    static std::string GetRankStringSuffix(int rank);

private:
    // Cuts the exponent's sign and leading zeros: "1.5E+015" → "1.5E15".
    static const std::regex& _regex_KMBT_FIXED2();
};

} // namespace NoxUtils
