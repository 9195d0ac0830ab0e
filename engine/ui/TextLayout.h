#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SpritePage;

// What a text is laid out with; everything that changes the shape of the glyphs and
// lines, nothing that only moves or tints them.
struct TextLayoutSettings {
    std::string fontPath;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    float lineSpacing = 1;
    float wrapWidth = 0; // lines break at this width; 0 breaks only at line breaks

    bool operator==(const TextLayoutSettings&) const = default;
};

// A piece of one line in one style: one quad when drawn.
struct TextSegment {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float x = 0, y = 0; // top-left in the block, in canvas units, y down from the block's top
    float width = 0, height = 0;
    Rect pageRect;      // where it is drawn in the page, in pixels from the page's top-left
    bool blank = false; // only spaces: takes room, draws nothing
};

struct TextLine {
    float top = 0; // from the block's top, y down
    float height = 0;
    float width = 0;
    int firstSegment = 0;
    int segmentCount = 0;
};

// A text broken into lines and measured with the font, and, once rasterised, drawn white
// into a picture of its own so that any colour can tint it. Lines break at spaces, between
// CJK characters, and inside words that are longer than a line; a closing punctuation
// mark stays with the character before it.
class TextLayout {
public:
    // Null when the font cannot be opened.
    static std::shared_ptr<TextLayout> Build(std::string_view text, const TextLayoutSettings& settings);
    // Draws the page once; later calls do nothing.
    void Rasterise();

    std::vector<TextLine> lines;
    std::vector<TextSegment> segments;
    float width = 0;  // the widest line
    float height = 0; // all lines
    std::shared_ptr<SpritePage> page;
    bool rasterised = false;

private:
    TextLayoutSettings m_settings;
};

} // namespace Engine
