/*
 * Turns numbers into display text: clock times, percentages, fixed or grouped decimals, and
 * amounts shortened with K, M, B or T. Format picks the style by enum value, while FormatKMBT
 * takes a double and lets a format string shape the shortened number through FormatNumber. Both
 * share helpers that round to a digit string first and then place point, commas and sign as text.
 * The one thing kept between calls is a regular expression built on first use.
 */
#include "framework/StringTool.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace NoxUtils {

namespace {

std::string Grouped(std::string digits) {
    // Going from the right keeps the positions still to come valid: "1234567" gets a comma at 4,
    // then at 1, giving "1,234,567". Stopping above 0 avoids a leading comma on "123".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

// Fixed-point text with `decimals` digits, halves away from zero as number formatting does.
// For a float's value times a power of ten up to 10^12 the product is exact in a double, so the
// halves found are the true ones. A result of zero carries no minus sign.
std::string FixedText(double value, int decimals, bool groups) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The sign is set aside until the end, so digits are counted on the magnitude alone: 1.25 with
    // one decimal scales to 12.5 and rounds to 13, read as "1.3".
    double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    std::string digits = fmt::format("{:.0f}", scaled);
    // Leaves at least one digit before the point: 0.05 with two decimals is "5" here, padded to
    // "005" and cut into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string text = groups ? Grouped(whole) : whole;
    if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
    return (value < 0 && scaled != 0 ? "-" : "") + text;
}

// The value rounded to an integer with halves to the even neighbour, in plain decimal.
std::string RoundedText(double value) {
    double r = Engine::Mathf::Round(value) + 0.0; // + 0.0 turns -0 into 0
    if (std::isnan(r) || std::isinf(r)) return FixedText(r, 0, false);
    return fmt::format("{:.0f}", r);
}

// "E1": one decimal and an exponent of at least three digits ("1.5E+015").
std::string ScientificText(double value) {
    std::string s = fmt::format("{:.1E}", value);
    auto e = s.find('E');
    // The exponent's digits start at e + 2, after the letter and its sign. Text without an
    // exponent, such as an infinity, goes back unchanged.
    if (e == std::string::npos || e + 2 > s.size()) return s;
    std::string digits = s.substr(e + 2);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return s.substr(0, e + 2) + digits;
}

// A numeric format string: "F<n>" / "N<n>" (fixed, grouped), or a pattern of '0', '#', ',' and '.'.
std::string FormatNumber(double value, const std::string& format) {
    if (format.empty()) return Engine::ToText(value);
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (kind == 'F' || kind == 'N') {
        // A bare letter means two decimals. A suffix that is no integer, or a count outside 0 to
        // 15, falls through to the warning below.
        int decimals = 2;
        if (format.size() > 1 && !Engine::TryParseInt(format.substr(1), decimals)) decimals = -1;
        if (decimals >= 0 && decimals <= 15) return FixedText(value, decimals, kind == 'N');
    } else if (format.find_first_not_of("0#,.") == std::string::npos) {
        auto dot = format.find('.');
        std::string whole = format.substr(0, dot),
                    frac = dot == std::string::npos ? "" : format.substr(dot + 1);
        int minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
        int minFrac = static_cast<int>(std::count(frac.begin(), frac.end(), '0'));
        int maxFrac = minFrac + static_cast<int>(std::count(frac.begin(), frac.end(), '#'));
        // Rounds to the most decimals the pattern allows; the zeros that only a '#' asked for are
        // trimmed afterwards. With "0.##", 2.5 becomes "2.50" and then "2.5".
        std::string text = FixedText(value, maxFrac, whole.find(',') != std::string::npos);
        bool negative = !text.empty() && text[0] == '-';
        // The minus is taken off so that padding zeros land behind it: -5 with "000" gives "-005".
        if (negative) text.erase(0, 1);
        auto point = text.find('.');
        std::string w = text.substr(0, point), f = point == std::string::npos ? "" : text.substr(point + 1);
        while (static_cast<int>(f.size()) > minFrac && f.back() == '0') f.pop_back();
        // Without a '0' before the point a lone zero is dropped, so 0.5 with "#.##" gives ".5".
        if (w == "0" && minWhole == 0) w.clear();
        while (static_cast<int>(std::count_if(w.begin(), w.end(), ::isdigit)) < minWhole) w.insert(0, "0");
        std::string out = w + (f.empty() ? "" : "." + f);
        return negative && out.find_first_not_of("0.,") != std::string::npos ? "-" + out : out;
    }
    spdlog::warn("unknown number format '{}'", format);
    return Engine::ToText(value);
}

} // namespace

const std::regex& StringTool::_regex_KMBT_FIXED2() {
    // Matches from the E through the first 0 after it, so putting back "E" turns "1.5E+015" into
    // "1.5E15".
    static const std::regex pattern("E.*?0");
    return pattern;
}

std::string StringTool::ParseTimer(float timer, bool isFullTimer) {
    // Fractions of a second are floored away. 3725 splits into 1, 2 and 5: "1:02:05" in full, or
    // "62:05" in the short form, where the hours are folded into the minutes.
    int h = static_cast<int>(std::floor(timer / 3600));
    int m = static_cast<int>(std::floor(std::fmod(timer, 3600.f) / 60));
    int s = static_cast<int>(std::floor(std::fmod(timer, 60.f)));
    std::string sec = (s < 10 ? "0" : "") + std::to_string(s);
    if (isFullTimer) return fmt::format("{}:{:02}:{}", h, m, sec);
    return fmt::format("{:02}:{}", h * 60 + m, sec);
}

std::string StringTool::Format(float value, VALUE_TYPE type, bool showSymbol) {
    std::string text;
    switch (type) {
    case VALUE_TYPE::INTEGER:
        text = RoundedText(value);
        break;
    case VALUE_TYPE::FIXED_2:
        text = FixedText(value, 2, false);
        break;
    case VALUE_TYPE::FIXED_1:
        text = FixedText(value, 1, false);
        break;
    case VALUE_TYPE::TIMER:
        text = ParseTimer(value, false);
        break;
    case VALUE_TYPE::TIMER_FULL:
        text = ParseTimer(value, true);
        break;
    case VALUE_TYPE::PERCENTAGE:
        text = RoundedText(value * 100.f) + "%";
        break;
    case VALUE_TYPE::KMBT_FIXED2:
        // Tested from the largest unit down, so the first match is the right one. Amounts below
        // 9999 stay whole numbers, while 12500 becomes "12.50K".
        if (value >= FLT_MAX)
            text = "MAX";
        else if (value >= 1e15f)
            text = std::regex_replace(ScientificText(value), _regex_KMBT_FIXED2(), "E");
        else if (value >= 1e12f)
            text = FixedText(value / 1e12f, 2, false) + "T";
        else if (value >= 1e9f)
            text = FixedText(value / 1e9f, 2, false) + "B";
        else if (value >= 1e6f)
            text = FixedText(value / 1e6f, 2, false) + "M";
        else if (value >= 9999)
            text = FixedText(value / 1000.f, 2, false) + "K";
        else
            text = RoundedText(value);
        break;
    case VALUE_TYPE::THOUSAND_SEPARATOR:
        text = FixedText(value, 0, true);
        break;
    default:
        // Leaves before the sign is added, so an unknown type never yields a lone "+".
        return "";
    }
    return showSymbol && value >= 0 ? "+" + text : text;
}

std::string StringTool::FormatKMBT(double _value, const std::string& format, bool showSymbol) {
    // The magnitude picks the unit but the signed value is divided, so -2500000 with "F1" gives
    // "-2.5M". The format string applies only from K to T; smaller amounts are rounded to integers
    // and larger ones use the exponent form.
    double a = std::fabs(_value);
    std::string text;
    if (a >= DBL_MAX)
        text = "MAX";
    else if (a >= 1e15)
        text = std::regex_replace(ScientificText(_value), _regex_KMBT_FIXED2(), "E");
    else if (a >= 1e12)
        text = FormatNumber(_value / 1e12, format) + "T";
    else if (a >= 1e9)
        text = FormatNumber(_value / 1e9, format) + "B";
    else if (a >= 1e6)
        text = FormatNumber(_value / 1e6, format) + "M";
    else if (a >= 9999)
        text = FormatNumber(_value / 1000, format) + "K";
    else
        text = RoundedText(_value);
    return showSymbol && _value > 0 ? "+" + text : text;
}

std::string StringTool::GetRankStringSuffix(int rank) {
    if (rank <= 1) return "st";
    if (rank == 2) return "nd";
    if (rank == 3) return "rd";
    return "th";
}

} // namespace NoxUtils
