/*
 * Builds a sprite atlas from a JSON index and the picture it names, in two stages. Read does all
 * the file access and returns a Source holding the parsed index and the undecoded page bytes;
 * Decode turns that into a page and sprites without touching the files, so it can run later and on
 * another thread. Load runs both in a row. A bad index or page gives no atlas, while a bad sprite
 * entry costs only that entry.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/json/LimitedJson.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// Reads an array of n numbers; false when the value is not exactly that.
bool ReadNumbers(const nlohmann::json& value, size_t n, float* out) {
    // The exact size check keeps the writes within the caller's array. A false return may leave
    // out partly filled, so the values count only on true.
    if (!value.is_array() || value.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& name,
                                               const std::filesystem::path& indexFile) {
    std::optional<Source> source = Read(name, indexFile);
    // An empty source has already been warned about in Read.
    return source ? Decode(*source) : nullptr;
}

std::optional<SpriteAtlas::Source> SpriteAtlas::Read(const std::string& name,
                                                     const std::filesystem::path& indexFile) {
    std::string text;
    if (!AssetFiles::Current().Read(indexFile, text)) {
        spdlog::warn("Sprite atlas '{}': cannot read {}", name, indexFile.string());
        return std::nullopt;
    }
    auto index = std::make_shared<nlohmann::json>(ParseLimitedJson(text));
    // The discarded check catches text that would not parse. The sprite list is not looked at
    // until FromIndex, after the page has been decoded.
    if (index->is_discarded() || !index->is_object() || !index->contains("page") ||
        !(*index)["page"].is_string()) {
        spdlog::warn("Sprite atlas '{}': {} is not a valid atlas index", name, indexFile.string());
        return std::nullopt;
    }
    // The page name is relative to the index's own folder, so "a.png" in atlas/x.json means
    // atlas/a.png.
    Source source{name, indexFile.parent_path() / (*index)["page"].get<std::string>(), index, {}};
    if (!AssetFiles::Current().Read(source.pageFile, source.pageBytes)) {
        spdlog::warn("Sprite atlas '{}': cannot read its page {}", name, source.pageFile.string());
        return std::nullopt;
    }
    return source;
}

// Only reads the source, which keeps its bytes and index; a failed decode is warned about here and
// gives null.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(const Source& source) {
    std::string problem;
    auto page = PictureDecoder::Decode(source.name, source.pageBytes, &problem);
    if (!page) {
        spdlog::warn("Sprite atlas '{}': cannot load page {}: {}", source.name, source.pageFile.string(),
                     problem);
        return nullptr;
    }
    return FromIndex(source.name, *source.index, std::move(page));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(const std::string& name, const nlohmann::json& index,
                                                    std::shared_ptr<SpritePage> page) {
    if (!page || !index.is_object() || !index.contains("sprites") || !index["sprites"].is_array()) {
        spdlog::warn("Sprite atlas '{}': the index has no sprite list", name);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_Name = name;
    atlas->m_Page = std::move(page);
    const float pageW = static_cast<float>(atlas->m_Page->width());
    const float pageH = static_cast<float>(atlas->m_Page->height());

    for (const auto& entry : index["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            spdlog::warn("Sprite atlas '{}': skipped an entry without a name", name);
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry["name"].get<std::string>();
        // Without a pivot the sprite turns about its centre, and without a border it has no fixed
        // edges; rect has no default and must be there.
        float r[4], p[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
        bool ok = entry.contains("rect") && ReadNumbers(entry["rect"], 4, r);
        // An absent field keeps its default, but one that is present and malformed rejects the
        // entry. Once ok is false the later fields are not read.
        ok = ok && (!entry.contains("pivot") || ReadNumbers(entry["pivot"], 2, p));
        ok = ok && (!entry.contains("border") || ReadNumbers(entry["border"], 4, b));
        if (!ok) {
            spdlog::warn("Sprite atlas '{}': sprite '{}' has a malformed rect, pivot or border", name,
                         sprite->name);
            continue;
        }
        // Touching the page's edge is allowed: on a page 256 wide, x = 200 with width 56 ends at
        // 256 and passes, while width 57 ends at 257 and is skipped. Empty rectangles are skipped
        // too.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > pageW || r[1] + r[3] > pageH) {
            spdlog::warn("Sprite atlas '{}': sprite '{}' lies outside its {}x{} page", name, sprite->name,
                         pageW, pageH);
            continue;
        }
        // Checked after the rectangle, so a rejected entry does not take the name from a later
        // valid one.
        if (atlas->m_Index.contains(sprite->name)) {
            spdlog::warn("Sprite atlas '{}': sprite '{}' is listed twice; the first one is kept", name,
                         sprite->name);
            continue;
        }
        sprite->rect = Rect(r[0], r[1], r[2], r[3]);
        sprite->pivot = Vector2(p[0], p[1]);
        sprite->border = Vector4{b[0], b[1], b[2], b[3]};
        sprite->page = atlas->m_Page;
        // A weak reference: the atlas holds its sprites, and a strong one back would keep both
        // alive for ever.
        sprite->atlas = atlas;
        // The size before push_back is the position the sprite is about to get; the two lines must
        // stay in this order for GetSprite to find the right one.
        atlas->m_Index.emplace(sprite->name, atlas->m_Sprites.size());
        atlas->m_Sprites.push_back(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = m_Index.find(spriteName);
    if (it == m_Index.end()) {
        spdlog::warn("Sprite atlas '{}' has no sprite '{}'", m_Name, spriteName);
        return nullptr;
    }
    return m_Sprites[it->second];
}

// Names come in the index's order, without the entries that were skipped.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(m_Sprites.size());
    for (const auto& sprite : m_Sprites) names.push_back(sprite->name);
    return names;
}

} // namespace Engine
