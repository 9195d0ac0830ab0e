#pragma once
// Text for the word banners, drawn with the CJK font the game also uses.
#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

struct TextMask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// Renders one line at the point size; with outline > 0 the glyphs are grown by that
// many pixels on every side (the mask is 2 * outline larger). False when the font
// cannot be opened.
bool RenderText(const std::string& text, int pointSize, int outline, TextMask& out);

// Where the font comes from: PLINTOR_FONT, else the system's WenQuanYi Micro Hei.
std::string FontFile();

} // namespace AssetGen
