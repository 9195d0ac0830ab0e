#pragma once
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    float size = 0; // 0: the text's own size
    bool hasColor = false;
    Color color; // when hasColor; otherwise the text's own colour

    bool SameStyle(const TextRun& o) const {
        return bold == o.bold && italic == o.italic && size == o.size && hasColor == o.hasColor &&
               (!hasColor || color == o.color);
    }
};

// The markup of texts: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA> and
// <color=name>, each closed by its </tag>; tags nest.
class RichText {
public:
    // Splits marked-up text into runs of one style. A tag that is not understood, or a
    // closing tag that does not close the innermost open one, stays as text; tags left
    // open run to the end. Adjacent runs of one style are joined.
    static std::vector<TextRun> Parse(std::string_view text);
    // The text with its understood tags taken out.
    static std::string Strip(std::string_view text);
    // The colours that <color=name> knows (white, black, red, green, blue, yellow, …).
    static bool ColorByName(std::string_view name, Color& out);
};

} // namespace Engine
