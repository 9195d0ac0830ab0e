/*
 * Spreads a text's characters by rebuilding its mesh with one quad per character, each shifted by
 * Offset. ModifyMesh first walks the drawn layout and records where each visible segment sits in
 * its line, then pairs these records with the mesh's quads purely by order. The new mesh is built
 * aside and takes over at the end, so every early return leaves the text as it was.
 */
#include "widgets/UITextSpacing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace NoxUtils {

namespace {

// Where each UTF-8 character of `text` starts, in bytes, and the end.
std::vector<size_t> CharStarts(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character, so the others start one. A one-byte
    // character followed by a two-byte one gives 0, 1, 3; the number of characters is the size
    // less one, also for an empty text.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// A failed measurement counts as 0, which ModifyMesh later raises to the character's left edge.
float Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || Engine::FontLibrary::Shared().SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

UITextSpacing::HorizontalAlignmentType AlignmentOf(Engine::TextAnchor anchor) {
    const float h = Engine::HorizontalFraction(anchor);
    if (h < 0.25f) return UITextSpacing::HorizontalAlignmentType::Left;
    if (h < 0.75f) return UITextSpacing::HorizontalAlignmentType::Center;
    return UITextSpacing::HorizontalAlignmentType::Right;
}

} // namespace

// Four characters with a spacing of 2 move by 0, 2, 4, 6 when left aligned, by -3, -1, 1, 3 when
// centred and by -6, -4, -2, 0 when right aligned, so the aligned edge or middle stays put.
float UITextSpacing::Offset(HorizontalAlignmentType alignment, float spacing, int c, int count) {
    switch (alignment) {
    case HorizontalAlignmentType::Center:
        return spacing * (static_cast<float>(c) - static_cast<float>(count - 1) / 2);
    case HorizontalAlignmentType::Right:
        return spacing * static_cast<float>(c - (count - 1));
    default:
        return spacing * static_cast<float>(c);
    }
}

// The text draws one quad per run of a style, cut from its rasterised page; each quad is cut
// here into one quad per character at the character's measured place, then moved.
void UITextSpacing::ModifyMesh(Engine::UIMesh& mesh) const {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    const Engine::Text* text = GetComponent<Engine::Text>();
    if (!text) {
        spdlog::error("Missing Text component");
        return;
    }
    const auto layout = text->drawnLayout();
    if (!layout) return;

    struct Drawn {
        const Engine::TextSegment* segment;
        int firstChar; // its first character's place in its line
        int lineChars; // the characters of its line
    };
    // The entries point into the layout's segments, so the layout has to stay alive as long as
    // this list is used.
    std::vector<Drawn> drawn;
    for (const Engine::TextLine& line : layout->lines) {
        // The whole line is counted before any segment is recorded, because centred and right
        // offsets depend on the total.
        int count = 0;
        for (int k = 0; k < line.segmentCount; ++k)
            count += static_cast<int>(CharStarts(layout->segments[line.firstSegment + k].text).size()) - 1;
        int before = 0;
        for (int k = 0; k < line.segmentCount; ++k) {
            const Engine::TextSegment& seg = layout->segments[line.firstSegment + k];
            // A segment with an empty page rectangle gets no entry, yet its characters still
            // advance the count, so later segments keep their true place.
            if (seg.pageRect.width > 0 && seg.pageRect.height > 0) drawn.push_back({&seg, before, count});
            before += static_cast<int>(CharStarts(seg.text).size()) - 1;
        }
    }
    const size_t quads = mesh.vertices.size() / 4;
    // Each quad needs a record of its own, so more quads than records cannot be paired. Fewer are
    // accepted, and the remaining records go unused.
    if (mesh.vertices.size() % 4 != 0 || quads > drawn.size()) {
        spdlog::warn("UITextSpacing on '{}': the text's mesh was changed before it; left as it is",
                     gameObject().name());
        return;
    }

    const HorizontalAlignmentType alignment = AlignmentOf(text->alignment());
    const std::string& fontPath =
        text->fontPath().empty() ? Engine::FontCache::DefaultPath() : text->fontPath();
    Engine::UIMesh spaced;
    spaced.page = mesh.page;
    for (size_t q = 0; q < quads; ++q) {
        const Engine::DrawVertex* v =
            &mesh.vertices[4 * q]; // lower-left, upper-left, upper-right, lower-right
        const Drawn& d = drawn[q];
        const std::vector<size_t> starts = CharStarts(d.segment->text);
        const int chars = static_cast<int>(starts.size()) - 1;
        TTF_Font* font =
            Engine::FontCache::Get(fontPath, d.segment->pixelSize, d.segment->bold, d.segment->italic);
        // Opposite corners are enough for the horizontal extent, in position and in texture.
        const float x0 = v[0].position.x, x1 = v[2].position.x;
        const float u0 = v[0].uv.x, u1 = v[2].uv.x;
        const float width = x1 - x0;
        float left = 0;
        for (int k = 0; k < chars; ++k) {
            // The text up to and including the character is measured, not the character alone, so
            // rounding does not add up along the segment. The last character takes the rest of the
            // quad, so no strip of the picture is lost.
            float right = k + 1 == chars
                              ? width
                              : std::min(Width(font, d.segment->text.substr(0, starts[k + 1])), width);
            // Keeps a quad from having a negative width when a longer piece measures narrower than
            // the one before.
            right = std::max(right, left);
            const float shift = Offset(alignment, Spacing, d.firstChar + k, d.lineChars);
            // The texture is cut in the same proportion as the quad: with u from 0.2 to 0.6 and a
            // width of 40, a left edge at 10 gives 0.3. A zero width would divide by zero.
            const float ua = width > 0 ? u0 + (u1 - u0) * left / width : u0;
            const float ub = width > 0 ? u0 + (u1 - u0) * right / width : u1;
            const int base = static_cast<int>(spaced.vertices.size());
            spaced.vertices.push_back({{x0 + left + shift, v[0].position.y}, {ua, v[0].uv.y}, v[0].color});
            spaced.vertices.push_back({{x0 + left + shift, v[1].position.y}, {ua, v[1].uv.y}, v[1].color});
            spaced.vertices.push_back({{x0 + right + shift, v[2].position.y}, {ub, v[2].uv.y}, v[2].color});
            spaced.vertices.push_back({{x0 + right + shift, v[3].position.y}, {ub, v[3].uv.y}, v[3].color});
            spaced.AddTriangle(base, base + 1, base + 2);
            spaced.AddTriangle(base, base + 2, base + 3);
            // Neighbours share this edge before shifting, so their cuts of the picture neither
            // overlap nor leave gaps.
            left = right;
        }
    }
    mesh.vertices = std::move(spaced.vertices);
    mesh.indices = std::move(spaced.indices);
}

} // namespace NoxUtils
