#pragma once
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string_view>

namespace Engine {

// Texts drawn lately, laid out and rasterised, shared by every Text that shows the same string
// in the same shape: a banner that goes back to a word it showed before, or a new label with the
// string an earlier one had, takes the picture made then instead of laying out and drawing the
// glyphs again. Layouts do not change once rasterised, so sharing one is safe. Keeps the most
// recently asked for, up to a few dozen and a few MiB of pictures. Main thread only.
class TextPictureCache {
public:
    // The text laid out with the settings and rasterised; null when the font cannot be opened.
    static std::shared_ptr<const TextLayout> Get(std::string_view text, const TextLayoutSettings& settings);
    static void Clear();
};

} // namespace Engine
