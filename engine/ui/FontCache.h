#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// The opened fonts that texts are measured and drawn with, one per file, pixel size and
// style, kept for reuse (the least recently used go when too many are open). Opens the
// font library on first use; it needs no video device. Main thread only.
class FontCache {
public:
    // Null, with one logged warning per file, when the font cannot be opened. The
    // pointer stays valid until a few dozen other fonts have been asked for.
    static TTF_Font* Get(const std::string& path, int pixelSize, bool bold, bool italic);
    // The file texts use unless they name their own (FontLocator's answer).
    static const std::string& DefaultPath();
    static void Clear();
};

} // namespace Engine
