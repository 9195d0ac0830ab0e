/*
 * Lays a string out within its rectangle and emits one textured quad per visible segment.
 * PopulateMesh asks for the drawn layout, which first settles the font size (fixed or best fit)
 * and then goes through a cache slot keyed by text and settings. Setters just store fields; the
 * caches notice a change by comparing on the next query. Preferred sizes use slots of their own
 * and ignore best fit, so measuring does not disturb the drawn layout.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextPictureCache.h"

#include <algorithm>

namespace Engine {

namespace {
// How far down the glyphs of the first `count` lines reach: the top of the last one plus
// its largest size (the line gap below does not count).
float VisibleHeight(const TextLayout& layout, size_t count, int baseSize) {
    if (count == 0) return 0;
    const TextLine& line = layout.lines[count - 1];
    // An empty line has no segments to take a size from, so the base size counts.
    int size = line.segmentCount == 0 ? baseSize : 0;
    for (int k = 0; k < line.segmentCount; ++k)
        size = std::max(size, layout.segments[line.firstSegment + k].pixelSize);
    // With two lines of size 14 and a skip of 20 this is 20 + 14 = 34, although the layout is 40
    // high.
    return line.top + static_cast<float>(size);
}
} // namespace

TextLayoutSettings Text::SettingsAt(int size, float wrapWidth) const {
    TextLayoutSettings s;
    s.fontPath = m_FontPath.empty() ? FontCache::DefaultPath() : m_FontPath;
    s.fontSize = size;
    s.bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    s.italic = m_FontStyle == FontStyle::Italic || m_FontStyle == FontStyle::BoldAndItalic;
    s.richText = m_SupportRichText;
    s.lineSpacing = m_LineSpacing;
    // Zero turns wrapping off in the layout, so a rectangle narrower than one unit gives unwrapped
    // text, not one character per line.
    s.wrapWidth = wrapWidth >= 1 ? wrapWidth : 0;
    return s;
}

std::shared_ptr<const TextLayout> Text::LayoutFor(Cached& slot, const TextLayoutSettings& settings,
                                                  bool toDraw) const {
    // The key leaves out toDraw, so a slot must keep to one value of it; m_Drawn is the one used
    // for drawing. A null result is kept too, and a font that failed is not tried again until the
    // text or settings change.
    if (slot.valid && slot.text == m_Text && slot.settings == settings) return slot.layout;
    slot.text = m_Text;
    slot.settings = settings;
    slot.valid = true;
    if (m_Text.empty())
        slot.layout = nullptr;
    else if (toDraw)
        slot.layout = TextPictureCache::Get(m_Text, settings);
    else
        slot.layout = TextLayout::Build(m_Text, settings);
    return slot.layout;
}

int Text::BestFitSize(float width, float height) const {
    // The lower bound is at least 1, and a minimum above the maximum collapses to the maximum: 40
    // and 10 give 10 for both.
    int lo = std::max(1, std::min(m_BestFitMin, m_BestFitMax)), hi = std::max(lo, m_BestFitMax);
    // Size 0 keeps the font size out of the cache key, as it is the result being searched for.
    TextLayoutSettings probe = SettingsAt(0, width);
    if (m_FitSize > 0 && m_FitText == m_Text && m_FitSettings == probe && m_FitBox == Vector2{width, height})
        return m_FitSize;
    auto fits = [&](int size) {
        TextLayoutSettings s = probe;
        s.fontSize = size;
        auto layout = TextLayout::Build(m_Text, s);
        if (!layout) return true;
        // One unit of slack on each side absorbs rounding in the glyph measurements.
        return layout->width <= width + 1 && VisibleHeight(*layout, layout->lines.size(), size) <= height + 1;
    };
    while (lo < hi) {
        // Rounding up guarantees progress: with lo = 20 and hi = 21, a mid of 20 that fits would
        // repeat for ever. The lower bound is never tested, so it is the answer even when it does
        // not fit.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    m_FitText = m_Text;
    m_FitSettings = probe;
    m_FitBox = {width, height};
    m_FitSize = lo;
    return lo;
}

int Text::drawnFontSize() const {
    if (!m_BestFit || m_Text.empty()) return m_FontSize;
    Rect r = transform().rect();
    return BestFitSize(r.width, r.height);
}

std::shared_ptr<const TextLayout> Text::drawnLayout() const {
    Rect r = transform().rect();
    bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap || m_BestFit;
    return LayoutFor(m_Drawn, SettingsAt(drawnFontSize(), wrap ? r.width : 0), true);
}

float Text::preferredWidth() const {
    auto layout = LayoutFor(m_Unwrapped, SettingsAt(m_FontSize, 0));
    return layout ? layout->width : 0;
}

float Text::preferredHeight() const {
    Rect r = transform().rect();
    bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    auto layout = LayoutFor(m_Measured, SettingsAt(m_FontSize, wrap ? r.width : 0));
    return layout ? layout->height : 0;
}

void Text::PopulateMesh(UIMesh& mesh) const {
    auto layout = drawnLayout();
    if (!layout || !layout->page || layout->lines.empty()) return;
    mesh.page = layout->page;
    const Rect r = transform().rect();
    const int size = drawnFontSize();

    size_t shown = layout->lines.size();
    // Drop whole lines from the bottom until the glyphs of the rest fit, with the same slack as
    // the best fit so that a size it accepted loses no line.
    if (m_VerticalOverflow == VerticalWrapMode::Truncate || m_BestFit)
        while (shown > 0 && VisibleHeight(*layout, shown, size) > r.height + 1) --shown;
    if (shown == 0) return;
    const TextLine& last = layout->lines[shown - 1];
    // The block ends with the last line kept, so alignment ignores the dropped ones.
    float blockHeight = last.top + last.height;
    float v = VerticalFractionFromTop(m_Alignment), h = HorizontalFraction(m_Alignment);
    // A block 40 high in a rectangle 100 high, centred with v = 0.5, starts (100 - 40) * 0.5 = 30
    // below the top edge.
    float blockTop = r.yMax() - (r.height - blockHeight) * v;

    const float pw = static_cast<float>(layout->page->width()),
                ph = static_cast<float>(layout->page->height());
    const Color plain = vertexColor();
    for (size_t i = 0; i < shown; ++i) {
        const TextLine& line = layout->lines[i];
        float lineX = r.xMin() + (r.width - line.width) * h;
        for (int k = 0; k < line.segmentCount; ++k) {
            const TextSegment& seg = layout->segments[line.firstSegment + k];
            const Rect& p = seg.pageRect;
            // Blank segments and those that could not be drawn have no picture to show.
            if (p.width <= 0 || p.height <= 0) continue;
            Color c = plain;
            if (seg.hasColor) {
                c = seg.color * tint();
                c.a *= color().a;
            }
            // The page is the block at one pixel per unit, y down from its top.
            Vector2 min{lineX + p.x, blockTop - p.y - p.height};
            // Page y grows downwards and canvas y upwards: with blockTop 50, p.y 20 and height 16,
            // the quad runs from 14 to 30.
            Vector2 max{min.x + p.width, blockTop - p.y};
            mesh.AddQuad(min, max, p.x / pw, p.y / ph, (p.x + p.width) / pw, (p.y + p.height) / ph, c);
        }
    }
}

} // namespace Engine
