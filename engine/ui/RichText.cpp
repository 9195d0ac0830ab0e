/*
 * Turns marked-up text into styled runs in a single scan from left to right. Parse keeps the
 * current style and a stack of open tags, each holding the style from before it, so closing a tag
 * restores that style. Text is held back until a tag is accepted and then flushed in the style
 * that applied up to there; a refused tag simply remains part of the pending text. Strip reuses
 * the same scan, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which bytes above 127 could become.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    bool bold = false, italic = false;
    float size = 0;
    bool hasColor = false;
    Color color;
};

// Applies an opening tag to `style`; gives its name, or empty when it is not one we know.
std::string ApplyOpening(std::string_view tag, Style& style) {
    size_t eq = tag.find('=');
    std::string name = Lower(tag.substr(0, eq));
    // Without a value only b and i are known, so a bare "size" or "color" is refused, as is "b=1"
    // further down.
    if (eq == std::string_view::npos) {
        if (name == "b")
            style.bold = true;
        else if (name == "i")
            style.italic = true;
        else
            return {};
        return name;
    }
    std::string value(Unquote(tag.substr(eq + 1)));
    if (name == "size") {
        float size;
        // Zero is refused because a run's size of 0 stands for the text's own size; the negated
        // comparison also turns away NaN.
        if (!TryParseFloat(value, size) || !(size > 0) || !std::isfinite(size)) return {};
        style.size = size;
        return name;
    }
    if (name == "color") {
        Color c;
        bool ok =
            value.starts_with('#') ? Color::TryParseHtml(value.c_str(), c) : RichText::ColorByName(value, c);
        if (!ok) return {};
        style.hasColor = true;
        style.color = c;
        return name;
    }
    return {};
}

} // namespace

bool RichText::ColorByName(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0, 255, 255},    {"black", 0, 0, 0},           {"blue", 0, 0, 255},
        {"brown", 165, 42, 42},   {"cyan", 0, 255, 255},        {"darkblue", 0, 0, 160},
        {"fuchsia", 255, 0, 255}, {"green", 0, 128, 0},         {"grey", 128, 128, 128},
        {"gray", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
        {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},        {"navy", 0, 0, 128},
        {"olive", 128, 128, 0},   {"orange", 255, 165, 0},      {"purple", 128, 0, 128},
        {"red", 255, 0, 0},       {"silver", 192, 192, 192},    {"teal", 0, 128, 128},
        {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    std::string lower = Lower(name);
    for (const Named& n : kNames)
        if (lower == n.name) {
            out = Color::FromRGBA32(n.r, n.g, n.b);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    struct Open {
        std::string name;
        Style before;
    };
    std::vector<TextRun> runs;
    std::vector<Open> open;
    Style style;
    auto append = [&](std::string_view piece) {
        // Skipping empty pieces lets "<b>x</b><b>y</b>" become one bold run "xy", with no plain
        // run in between.
        if (piece.empty()) return;
        TextRun probe{{}, style.bold, style.italic, style.size, style.hasColor, style.color};
        if (runs.empty() || !runs.back().SameStyle(probe)) runs.push_back(std::move(probe));
        runs.back().text.append(piece);
    };

    size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // In "a < b <i>" the first '<' meets another '<' before any '>', so it is plain text and
        // the scan goes on to the real tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool taken = false;
        if (tag.starts_with('/')) {
            std::string name = Lower(tag.substr(1));
            // Only the innermost tag can close: in "<b><i>x</b>" the "</b>" stays as text and both
            // styles run on.
            if (!open.empty() && open.back().name == name) {
                append(text.substr(literalStart, i - literalStart));
                style = open.back().before;
                open.pop_back();
                taken = true;
            }
        } else {
            // Works on a copy, so a refused tag leaves the current style unchanged.
            Style next = style;
            std::string name = ApplyOpening(tag, next);
            if (!name.empty()) {
                append(text.substr(literalStart, i - literalStart));
                open.push_back({name, style});
                style = next;
                taken = true;
            }
        }
        if (taken) {
            // For "a<b>c</b>d" the pending text restarts at 4 and then at 9, giving the runs "a",
            // bold "c" and "d".
            i = close + 1;
            literalStart = i;
        } else {
            ++i;
        }
    }
    append(text.substr(literalStart));
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (auto& run : Parse(text)) out += run.text;
    return out;
}

} // namespace Engine
