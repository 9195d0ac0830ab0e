/*
 * Expands numbered placeholders in a text by one left-to-right scan that copies plain bytes and
 * handles a brace pair or an item as it meets them. TryFormat does the work and stops at the first
 * error, giving its byte offset; FormatList wraps it for callers that need some text in any case.
 */
#include "framework/i18n/Format.h"

#include <spdlog/spdlog.h>

namespace NoxUtils::I18n {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte é counts as one
// when the padding is worked out.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

bool TryFormat(std::string_view format, const std::vector<std::string>& args, std::string& out,
               std::string& error) {
    // The output is emptied before the format is read, so neither format nor args may refer to
    // out.
    out.clear();
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        out.clear();
        return false;
    };
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return fail("a '}' at " + std::to_string(i) + " closes no item");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Pairs are tested before items, so {{0}} gives the plain text {0} and takes no argument.
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const size_t itemStart = i++;
        if (i >= n || !IsDigit(format[i]))
            return fail("the item at " + std::to_string(itemStart) + " has no index");
        size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i++] - '0');
            // Checked after each digit, so a long run of digits ends the scan before index can
            // overflow.
            if (index > 1000000)
                return fail("the item at " + std::to_string(itemStart) + " has no usable index");
        }
        skipSpaces();
        long width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (i >= n || !IsDigit(format[i]))
                return fail("the item at " + std::to_string(itemStart) + " has a bad width");
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i++] - '0');
                if (width > 1000000) return fail("the item at " + std::to_string(itemStart) + " is too wide");
            }
            if (left) width = -width;
            skipSpaces();
        }
        if (i < n && format[i] == ':') {
            // The arguments are texts already: a number format has nothing to act on.
            while (i < n && format[i] != '}') {
                if (format[i] == '{')
                    return fail("the item at " + std::to_string(itemStart) + " is not closed");
                ++i;
            }
        }
        if (i >= n || format[i] != '}')
            return fail("the item at " + std::to_string(itemStart) + " is not closed");
        ++i;
        // Tested after the whole item is read, so a malformed item is reported as malformed even
        // when its index is out of range too.
        if (index >= args.size())
            return fail("the item at " + std::to_string(itemStart) + " asks for argument " +
                        std::to_string(index) + " of " + std::to_string(args.size()));
        const std::string& arg = args[index];
        const size_t len = CodePoints(arg);
        // The sign of width picks the side: with the argument ab, {0,5} puts three spaces before
        // it and {0,-5} three after; an argument longer than the width is kept whole.
        const size_t pad = static_cast<size_t>(width < 0 ? -width : width);
        if (width > 0 && len < pad) out.append(pad - len, ' ');
        out += arg;
        if (width < 0 && len < pad) out.append(pad - len, ' ');
    }
    error.clear();
    return true;
}

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    std::string out, error;
    if (TryFormat(format, args, out, error)) return out;
    spdlog::warn("bad text format \"{}\": {}; the text is shown as it is", format, error);
    return std::string(format);
}

} // namespace NoxUtils::I18n
