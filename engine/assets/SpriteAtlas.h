#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Sprite.h"

namespace Engine {

// A page picture plus the named sprites cut from it. The index is JSON:
// {"page": "Name.png", "sprites": [{"name", "rect": [x,y,w,h], "pivot": [px,py],
// "border": [l,b,r,t]}...]}; pivot and border are optional.
class SpriteAtlas {
public:
    // Reads the index and the page it names (relative to the index's folder). Logs a
    // warning and gives null when either is missing or malformed.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& name, const std::filesystem::path& indexFile);

    // An atlas's index and page read into memory, not decoded yet. Reading needs the files where
    // they are now; decoding needs only time and may happen on another thread.
    struct Source {
        std::string name;
        std::filesystem::path pageFile; // for messages
        std::shared_ptr<const nlohmann::json> index;
        std::string pageBytes;
    };
    // Reads the index and the page it names; nothing (and a warning) when either is missing or
    // the index is malformed.
    static std::optional<Source> Read(const std::string& name, const std::filesystem::path& indexFile);
    // Decodes what Read read, on any thread; null and a warning when the page is no picture.
    static std::shared_ptr<SpriteAtlas> Decode(const Source& source);
    // Builds an atlas over an already loaded page; sprites that do not fit the page are
    // dropped with a warning. Null when the index is malformed.
    static std::shared_ptr<SpriteAtlas> FromIndex(const std::string& name, const nlohmann::json& index,
                                                  std::shared_ptr<SpritePage> page);

    const std::string& name() const { return m_Name; }
    const std::shared_ptr<SpritePage>& page() const { return m_Page; }
    SDL_Surface* surface() const { return m_Page->surface(); }

    // Null and a warning when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    bool HasSprite(const std::string& spriteName) const { return m_Index.contains(spriteName); }
    std::vector<std::string> SpriteNames() const; // in index order
    int spriteCount() const { return static_cast<int>(m_Sprites.size()); }

private:
    std::string m_Name;
    std::shared_ptr<SpritePage> m_Page;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
    std::unordered_map<std::string, size_t> m_Index;
};

} // namespace Engine
