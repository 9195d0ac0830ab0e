/*
 * Caches finished text pictures by exact string and settings. Get returns a stored layout on a
 * match; otherwise it builds and rasterises one, evicts the least recently asked for until count
 * and bytes fit, and stores it. The entries, byte total and use clock sit in one function-local
 * static.
 */
#include "engine/ui/TextPictureCache.h"

#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

namespace {

constexpr size_t kMaxEntries = 48;
constexpr size_t kMaxBytes = size_t(4) << 20;

struct Entry {
    std::string text;
    TextLayoutSettings settings;
    std::shared_ptr<const TextLayout> layout;
    size_t bytes;
    uint64_t lastUse;
};

struct CacheState {
    std::vector<Entry> entries;
    size_t bytes = 0;
    uint64_t clock = 0;
};

CacheState& State() {
    static CacheState state;
    return state;
}

// Four bytes per pixel: a 100 by 50 page counts as 20000. A layout with no page counts as 0 but
// still takes one of the entry slots.
size_t BytesOf(const TextLayout& layout) {
    return layout.page ? static_cast<size_t>(layout.page->width()) * layout.page->height() * 4 : 0;
}

} // namespace

std::shared_ptr<const TextLayout> TextPictureCache::Get(std::string_view text,
                                                        const TextLayoutSettings& settings) {
    CacheState& s = State();
    ++s.clock;
    for (Entry& e : s.entries)
        if (e.text == text && e.settings == settings) {
            e.lastUse = s.clock;
            return e.layout;
        }
    std::shared_ptr<TextLayout> layout = TextLayout::Build(text, settings);
    if (!layout) return nullptr;
    layout->Rasterise();
    const size_t bytes = BytesOf(*layout);
    // The limit is 1 MiB; a 512 by 512 page is exactly that and is still kept.
    if (bytes > kMaxBytes / 4) return layout; // a large picture would push out many small ones
    // Ends at the latest with an empty list, since a picture that gets here fits on its own.
    while (!s.entries.empty() && (s.entries.size() >= kMaxEntries || s.bytes + bytes > kMaxBytes)) {
        auto oldest = std::min_element(s.entries.begin(), s.entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        s.bytes -= oldest->bytes;
        s.entries.erase(oldest);
    }
    s.entries.push_back({std::string(text), settings, layout, bytes, s.clock});
    s.bytes += bytes;
    return layout;
}

void TextPictureCache::Clear() {
    CacheState& s = State();
    // Callers that still hold a layout keep it alive through their shared_ptr.
    s.entries.clear();
    s.bytes = 0;
}

} // namespace Engine
