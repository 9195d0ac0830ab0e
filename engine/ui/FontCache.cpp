/*
 * Hands out opened fonts keyed by path, clamped size and style, opening a file only when no entry
 * matches. All calls share one CacheState, whose clock rises with each lookup and stamps the entry
 * used, so the smallest stamp marks the one to evict. Entries own their fonts, so removing one
 * closes it and ends the pointers given out for it.
 */
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextPictureCache.h"

#include "engine/assets/FontLocator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <spdlog/spdlog.h>
#include <vector>

namespace Engine {

namespace {

constexpr size_t kCapacity = 48;

struct FontCloser {
    void operator()(TTF_Font* f) const { FontLibrary::Shared().CloseFont(f); }
};

struct Entry {
    std::string path;
    int size;
    int style;
    std::unique_ptr<TTF_Font, FontCloser> font;
    uint64_t lastUse;
};

struct CacheState {
    std::vector<Entry> entries;
    std::set<std::string> failed; // files already warned about
    uint64_t clock = 0;
    bool initFailed = false;
};

CacheState& State() {
    // The library is made first, so that it is still there when the cache's fonts close at exit.
    static FontLibrary& library = FontLibrary::Shared();
    (void)library;
    static CacheState state;
    return state;
}

// A failed start is remembered in initFailed, which Clear does not reset, so the error is logged
// once and the start is not retried.
bool EnsureLibrary(CacheState& s) {
    const FontLibrary& ttf = FontLibrary::Shared();
    if (!ttf.ok()) return false; // logged when it was opened
    if (ttf.WasInit()) return true;
    if (s.initFailed) return false;
    if (ttf.Init() != 0) {
        spdlog::error("The font library did not start ({}); texts will not draw", SDL_GetError());
        s.initFailed = true;
        return false;
    }
    return true;
}

} // namespace

TTF_Font* FontCache::Get(const std::string& path, int pixelSize, bool bold, bool italic) {
    auto& s = State();
    if (path.empty() || !EnsureLibrary(s)) return nullptr;
    // Clamped before the lookup, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    ++s.clock;
    for (auto& e : s.entries)
        if (e.size == pixelSize && e.style == style && e.path == path) {
            e.lastUse = s.clock;
            return e.font.get();
        }
    // Failure is kept per file, not per size: after one failed open, sizes already cached are
    // still served, but no new size is tried until Clear.
    if (s.failed.count(path)) return nullptr;
    const FontLibrary& ttf = FontLibrary::Shared();
    TTF_Font* font = ttf.OpenFont(path.c_str(), pixelSize);
    if (!font) {
        spdlog::warn("Font '{}' could not be opened ({}); texts in it will not draw", path, SDL_GetError());
        s.failed.insert(path);
        return nullptr;
    }
    ttf.SetFontStyle(font, style);
    // Makes room before adding, so the cache holds at most kCapacity fonts.
    if (s.entries.size() >= kCapacity) {
        auto oldest = std::min_element(s.entries.begin(), s.entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        s.entries.erase(oldest);
    }
    s.entries.push_back({path, pixelSize, style, std::unique_ptr<TTF_Font, FontCloser>(font), s.clock});
    return font;
}

const std::string& FontCache::DefaultPath() {
    return FontLocator::Path();
}

void FontCache::Clear() {
    // Pictures go first, while the fonts they were drawn with are still open.
    TextPictureCache::Clear(); // drawn with the fonts that close now
    auto& s = State();
    s.entries.clear();
    s.failed.clear();
}

} // namespace Engine
