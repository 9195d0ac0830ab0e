/*
 * Turns a UTF-8 string into positioned lines and segments, then into one picture of white glyphs.
 * Build gives each run a font, cuts the runs into unbreakable pieces, fills lines greedily and
 * joins neighbouring pieces of a run into segments, placed in pixels with y down from the top of
 * the block. Rasterise works on the segments Build left and draws each at its own place, so its
 * page rectangle is also its place in the block. The layout keeps its settings because fonts are
 * looked up again by path, size and style.
 */
#include "engine/ui/TextLayout.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The code point at `i` and the number of bytes it takes (a malformed byte counts as one).
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The leading bits of the first byte tell how many bytes follow; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Plain ASCII leaves here as well, as does a sequence cut off by the end of the string.
    // Advancing by one byte keeps callers moving over bad input.
    if (extra <= 0 || i + extra >= s.size()) {
        length = 1;
        return c;
    }
    // Keep the payload bits of the first byte, then add six per following byte: E4 BD A0 gives 4,
    // then 0x13D, then 0x4F60.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = byte(i + k);
        if ((d & 0xC0) != 0x80) {
            length = 1;
            return c;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

// Characters a line may break before and after, as in CJK text.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks that must not start a line.
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t kMarks[] = {U'，', U'。', U'、', U'．', U'：', U'；', U'！', U'？', U'）',
                                          U'」', U'』', U'】', U'〉', U'》', U'〕', U'〗', U'”',  U'’',
                                          U'…',  U'・', U'ー', U'％', U'］', U'｝', U',',  U'.',  U'!',
                                          U'?',  U';',  U':',  U')',  U']',  U'}',  U'%'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

// Opening marks that must not end a line.
bool NoBreakAfter(char32_t c) {
    static constexpr char32_t kMarks[] = {U'（', U'「', U'『', U'【', U'〈', U'《', U'〔', U'〖',
                                          U'“',  U'‘',  U'［', U'｛', U'(',  U'[',  U'{'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

// The size and style asked for go into the segments, which find their font through FontCache again
// instead of holding this pointer.
struct RunFont {
    TTF_Font* font;
    int size;
    bool bold, italic;
};

// A piece that a line cannot be broken inside.
struct Piece {
    // The index of the run; begin and end are byte offsets into the text of that run, not into the
    // whole string.
    int run;
    size_t begin, end;
    enum Kind { Word, Space, Newline } kind;
    float width = 0;
};

float Measure(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // The library wants a terminated string, which a view into a run is not.
    std::string s(text);
    if (FontLibrary::Shared().SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Cuts one run into words, single spaces and newlines. Runs are cut separately, so the rules that
// keep marks with their neighbours do not reach across a run boundary.
void Tokenise(const std::string& text, int run, std::vector<Piece>& out) {
    size_t i = 0;
    while (i < text.size()) {
        size_t len;
        char32_t c = Decode(text, i, len);
        // A carriage return makes no piece, so CR LF breaks the line once, at the LF.
        if (c == '\r') {
            i += len;
            continue;
        }
        if (c == '\n') {
            out.push_back({run, i, i + len, Piece::Newline});
            i += len;
            continue;
        }
        if (c == ' ' || c == '\t' || c == 0x3000) {
            out.push_back({run, i, i + len, Piece::Space});
            i += len;
            continue;
        }
        size_t begin = i;
        i += len;
        // For 「你好」吗 the pieces are 「你, 好」 and 吗: an opening mark takes the next character along,
        // and a closing mark joins the one before it.
        if (IsCjk(c) || NoBreakAfter(c)) {
            // One character, with the closing marks after it (and what an opening mark opens).
            bool opening = NoBreakAfter(c);
            while (i < text.size()) {
                size_t l2;
                char32_t d = Decode(text, i, l2);
                if (NoBreakBefore(d) || (opening && d != ' ' && d != '\n')) {
                    // Another opening mark passes the duty on, so several in a row stay with the
                    // character they enclose.
                    opening = NoBreakAfter(d);
                    i += l2;
                } else {
                    break;
                }
            }
        } else {
            while (i < text.size()) {
                size_t l2;
                char32_t d = Decode(text, i, l2);
                if (d == ' ' || d == '\t' || d == '\n' || d == '\r' || d == 0x3000) break;
                // A CJK character ends a Latin word, except for a closing mark, which must not
                // start the next line.
                if (IsCjk(d) && !NoBreakBefore(d)) break;
                i += l2;
            }
        }
        out.push_back({run, begin, i, Piece::Word});
    }
}

} // namespace

std::shared_ptr<TextLayout> TextLayout::Build(std::string_view text, const TextLayoutSettings& settings) {
    TTF_Font* baseFont = FontCache::Get(settings.fontPath, settings.fontSize, settings.bold, settings.italic);
    // Without the base font there is nothing to measure with or fall back on, so this is the case
    // that returns null.
    if (!baseFont) return nullptr;

    std::vector<TextRun> runs;
    if (settings.richText) {
        runs = RichText::Parse(text);
    } else if (!text.empty()) {
        runs.emplace_back().text = std::string(text);
    }
    std::vector<RunFont> fonts;
    for (auto& r : runs) {
        int size = r.size > 0 ? static_cast<int>(std::lround(r.size)) : settings.fontSize;
        // A tag can add bold or italic but not take away the style of the whole text.
        bool bold = settings.bold || r.bold, italic = settings.italic || r.italic;
        TTF_Font* f = FontCache::Get(settings.fontPath, size, bold, italic);
        // A run whose own font does not open is measured with the base font.
        fonts.push_back({f ? f : baseFont, size, bold, italic});
    }

    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) Tokenise(runs[r].text, static_cast<int>(r), pieces);
    for (auto& p : pieces)
        if (p.kind != Piece::Newline)
            p.width = Measure(fonts[p.run].font,
                              std::string_view(runs[p.run].text).substr(p.begin, p.end - p.begin));

    // Greedy line filling.
    const bool wrap = settings.wrapWidth > 0;
    // The small margin keeps float error from wrapping a line that fits exactly.
    const float limit = settings.wrapWidth + 0.01f;
    std::vector<std::vector<Piece>> lineParts;
    std::vector<Piece> cur;
    float curWidth = 0;
    int curWords = 0;
    bool startedByWrap = false;
    auto finish = [&](bool byWrap) {
        // Spaces before an automatic break are dropped so that they do not shift aligned lines;
        // those before an explicit newline stay and count in the width.
        if (byWrap)
            while (!cur.empty() && cur.back().kind == Piece::Space) {
                curWidth -= cur.back().width;
                cur.pop_back();
            }
        lineParts.push_back(std::move(cur));
        // A moved-from vector has no guaranteed contents, so it is emptied before reuse.
        cur.clear();
        curWidth = 0;
        curWords = 0;
        startedByWrap = byWrap;
    };
    auto place = [&](const Piece& p) {
        // With a limit near 100, a line at 90 and a word of 15, the line is closed and the word
        // opens the next. Requiring a word already on the line means a piece too wide for any line
        // is still placed and does not leave empty lines behind.
        if (wrap && curWords > 0 && curWidth + p.width > limit) finish(true);
        cur.push_back(p);
        curWidth += p.width;
        ++curWords;
    };
    for (const Piece& p : pieces) {
        if (p.kind == Piece::Newline) {
            finish(false);
            continue;
        }
        if (p.kind == Piece::Space) {
            if (cur.empty() && startedByWrap) continue; // a wrapped line starts at its first word
            // No width check here: a space may hang over the limit, since it is trimmed if the
            // next word wraps.
            cur.push_back(p);
            curWidth += p.width;
            continue;
        }
        if (wrap && p.width > limit) {
            // Longer than a whole line: break it between characters.
            const std::string& s = runs[p.run].text;
            for (size_t i = p.begin; i < p.end;) {
                size_t len;
                Decode(s, i, len);
                // The end is capped at the piece, so a character can never read past it.
                Piece ch{p.run, i, std::min(i + len, p.end), Piece::Word};
                ch.width =
                    Measure(fonts[p.run].font, std::string_view(s).substr(ch.begin, ch.end - ch.begin));
                place(ch);
                i += len;
            }
            continue;
        }
        place(p);
    }
    // Closes the last line. Text ending in a newline gets an empty line here, and text without
    // pieces gets no lines at all.
    if (!pieces.empty()) finish(false);

    auto layout = std::make_shared<TextLayout>();
    const float baseAscent = static_cast<float>(FontLibrary::Shared().FontAscent(baseFont));
    const float baseSkip = static_cast<float>(FontLibrary::Shared().FontLineSkip(baseFont));
    float top = 0;
    for (auto& parts : lineParts) {
        TextLine line;
        line.top = top;
        line.firstSegment = static_cast<int>(layout->segments.size());
        // Join the pieces of one run into segments.
        for (size_t i = 0; i < parts.size();) {
            // Extend over the neighbouring pieces of the same run, so that they are measured and
            // drawn as one string.
            size_t j = i;
            bool blank = true;
            while (j < parts.size() && parts[j].run == parts[i].run) {
                blank = blank && parts[j].kind == Piece::Space;
                ++j;
            }
            const TextRun& run = runs[parts[i].run];
            const RunFont& f = fonts[parts[i].run];
            TextSegment seg;
            // Cutting the span from the run's text keeps the spaces between the words.
            seg.text = run.text.substr(parts[i].begin, parts[j - 1].end - parts[i].begin);
            seg.pixelSize = f.size;
            seg.bold = f.bold;
            seg.italic = f.italic;
            seg.hasColor = run.hasColor;
            seg.color = run.color;
            // Measured again as a whole, because kerning can make it differ from the sum of the
            // piece widths.
            seg.width = Measure(f.font, seg.text);
            seg.height = static_cast<float>(FontLibrary::Shared().FontHeight(f.font));
            seg.blank = blank;
            layout->segments.push_back(std::move(seg));
            i = j;
        }
        line.segmentCount = static_cast<int>(layout->segments.size()) - line.firstSegment;

        float ascent = 0, skip = 0;
        for (int k = 0; k < line.segmentCount; ++k) {
            const TextSegment& seg = layout->segments[line.firstSegment + k];
            TTF_Font* f = FontCache::Get(settings.fontPath, seg.pixelSize, seg.bold, seg.italic);
            if (!f) f = baseFont;
            // The tallest ascent sets the shared baseline and the largest skip the distance to the
            // next line.
            ascent = std::max(ascent, static_cast<float>(FontLibrary::Shared().FontAscent(f)));
            skip = std::max(skip, static_cast<float>(FontLibrary::Shared().FontLineSkip(f)));
        }
        // An empty line still takes up the height of the base font.
        if (line.segmentCount == 0) {
            ascent = baseAscent;
            skip = baseSkip;
        }
        float x = 0;
        for (int k = 0; k < line.segmentCount; ++k) {
            TextSegment& seg = layout->segments[line.firstSegment + k];
            TTF_Font* f = FontCache::Get(settings.fontPath, seg.pixelSize, seg.bold, seg.italic);
            if (!f) f = baseFont;
            seg.x = x;
            // Ascents of 20 and 12 on a line at top 0 put the segments at y 0 and 8, so both sit
            // on the baseline at 20.
            seg.y = top + ascent - static_cast<float>(FontLibrary::Shared().FontAscent(f));
            x += seg.width;
        }
        line.width = x;
        // Spacing stretches the distance to the next line and leaves the glyphs of this one in
        // place: a skip of 20 at 1.5 gives 30.
        line.height = skip * settings.lineSpacing;
        top += line.height;
        layout->width = std::max(layout->width, line.width);
        layout->lines.push_back(line);
    }
    layout->height = top;
    layout->m_settings = settings;
    return layout;
}

void TextLayout::Rasterise() {
    if (rasterised) return;
    // Set before the work, so an attempt that fails is not repeated on later calls; page is then
    // simply left unset.
    rasterised = true;
    struct Drawn {
        int segment;
        SurfacePtr surface;
        int x, y;
    };
    std::vector<Drawn> drawn;
    int pageW = 0, pageH = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        TextSegment& seg = segments[i];
        // Blank segments already took their width in the layout and have nothing to draw.
        if (seg.blank || seg.text.empty()) continue;
        TTF_Font* f = FontCache::Get(m_settings.fontPath, seg.pixelSize, seg.bold, seg.italic);
        if (!f) continue;
        SurfacePtr s(
            FontLibrary::Shared().RenderUTF8_Blended(f, seg.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!s) {
            spdlog::warn("Text '{}' could not be drawn: {}", seg.text, SDL_GetError());
            continue;
        }
        // Pixels are copied one to one, so each picture needs a whole-pixel position.
        int x = static_cast<int>(std::lround(seg.x)), y = static_cast<int>(std::lround(seg.y));
        // The page grows to the real extent of the pictures, which may exceed the measured size.
        pageW = std::max(pageW, x + s->w);
        pageH = std::max(pageH, y + s->h);
        drawn.push_back({static_cast<int>(i), std::move(s), x, y});
    }
    if (drawn.empty() || pageW <= 0 || pageH <= 0) return;

    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        spdlog::warn("No room for a text picture of {} x {}: {}", pageW, pageH, SDL_GetError());
        return;
    }
    // Every glyph is white, so only coverage needs combining, and a texel of coverage a is
    // (a, a, a, a) premultiplied: the page is written as the rasteriser reads it.
    auto* dst = static_cast<uint8_t*>(target->pixels);
    // Cleared row by row, as the pitch may be longer than the visible row.
    for (int y = 0; y < pageH; ++y) std::memset(dst + y * target->pitch, 0, static_cast<size_t>(pageW) * 4);
    bool first = true;
    for (auto& d : drawn) {
        SDL_Surface* s = d.surface.get();
        SDL_LockSurface(s);
        const uint32_t mask = s->format->Amask, shift = s->format->Ashift;
        for (int y = 0; y < s->h; ++y) {
            const auto* src =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            auto* row = reinterpret_cast<uint32_t*>(dst + (d.y + y) * target->pitch) + d.x;
            if (first) {
                // Multiplying by 0x01010101 copies the coverage into all four bytes: 0x80 becomes
                // 0x80808080. The page is still empty for the first picture, so it can be written
                // without combining.
                for (int x = 0; x < s->w; ++x) row[x] = ((src[x] & mask) >> shift) * 0x01010101u;
                continue;
            }
            // Coverage over coverage, as one translucent layer over another (a = 0 keeps what
            // is under it).
            for (int x = 0; x < s->w; ++x) {
                // All four bytes of a page texel are equal, so the lowest one gives the coverage
                // already there.
                const uint32_t a = (src[x] & mask) >> shift, under = row[x] & 0xFF;
                // Overlapping edges of 128 and 128 give 128 + 128 * 127 / 255 = 191. The sum
                // cannot pass 255, so no byte carries into the next.
                row[x] = (a + under * (255 - a) / 255) * 0x01010101u;
            }
        }
        first = false;
        SDL_UnlockSurface(s);
        segments[d.segment].pageRect = Rect(static_cast<float>(d.x), static_cast<float>(d.y),
                                            static_cast<float>(s->w), static_cast<float>(s->h));
    }
    // The page takes over the surface; the pictures of the single segments are no longer needed.
    page = std::make_shared<SpritePage>("text", std::move(target));
}

} // namespace Engine
