/*
 * Cuts delimited text into rows and cells and normalizes the case of words, working byte by byte
 * on copies of the input.
 */
#include "framework/StringExtentions.h"

#include <cctype>

namespace NoxUtils {

namespace {
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = s.find(separator); at != std::string::npos; at = s.find(separator, from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    // The tail is added even when empty: "a," gives "a" and "", and an empty string gives one
    // empty piece.
    parts.push_back(s.substr(from));
    return parts;
}
} // namespace

std::string StringExtentions::ToFirstCharUpper(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        // toupper and tolower are undefined for negative values, which a plain char above 127 can
        // be.
        auto c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

std::vector<std::vector<std::string>> StringExtentions::Split2DArray(const std::string& s, char split1,
                                                                     char split2) {
    std::vector<std::vector<std::string>> rows;
    // With split1 ',' and split2 ';', "1,2;3" gives the rows {"1", "2"} and {"3"}.
    for (auto& row : Split(s, split2)) rows.push_back(Split(row, split1));
    return rows;
}

} // namespace NoxUtils
